#pragma once

#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzString.h>
#include <QOR/rtisupport/qzShmOwnerLock__rti__.h>
#include <QOR/rtisupport/qzShmSubscribableMessageQueue__rti__.h>
#include <time.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <list>
#include <memory>
#include <string>
#include <vector>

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
//
// The words that different processes write sit on cache lines of their own: the layout words that nobody changes
// while the queue is in use, the back (its writers), the backstop (its readers), the write lock and each wake-up;
// each subscriber's front and subscribed flag share a line that only that subscriber writes while it reads; each
// bucket starts on a line of its own (issue 62: shared memory faster than the network; words of different writers on
// one line made every message cost each process a line transfer). The segment is shared only by this system's
// processes on one host, and all of one build agree on it: the layout word and the ready state name this layout, and
// a process of a build with another layout is refused when it attaches, with a message, instead of reading the words
// in other places.
class DtRtiSubscribableMessageQueue final : public QORRti::DtSmSubscribableMessageQueue__rti__ {
 public:
  // Header layout (byte offsets).
  static constexpr unsigned int theCacheLine = 64;
  static constexpr unsigned int theStateOffset = 0;
  static constexpr unsigned int thePayloadOffset = 4;
  static constexpr unsigned int theBucketCountOffset = 8;
  static constexpr unsigned int theSubscriberCountOffset = 12;
  static constexpr unsigned int theLayoutOffset = 16;
  static constexpr unsigned int theBackOffset = 1 * theCacheLine;
  static constexpr unsigned int theBackstopOffset = 2 * theCacheLine;
  static constexpr unsigned int theRdWrLockOffset = 3 * theCacheLine;
  static constexpr unsigned int theNewMessageCondOffset = 4 * theCacheLine;
  static constexpr unsigned int theQueueFullCondOffset = 5 * theCacheLine;
  static constexpr unsigned int theNewMessageMutexOffset = 6 * theCacheLine;
  // The new-message mutex's place, never used as a mutex (the wake-ups are futex words), holds the room wake-up: a
  // writer the ring refused sleeps there until its readers have freed half of it.
  static constexpr unsigned int theRoomWakeOffset = theNewMessageMutexOffset;
  static constexpr unsigned int theQueueFullMutexOffset = 7 * theCacheLine;
  // The queue-full mutex's place holds the queue manager's own wake-up (see setWokenForAnonymousOnly).
  static constexpr unsigned int theManagerWakeOffset = theQueueFullMutexOffset;
  static constexpr unsigned int theOrcMutexOffset = 8 * theCacheLine;
  // Subscriber i's line: its front, then its subscribed flag.
  static constexpr unsigned int theSubscriberLinesOffset = 9 * theCacheLine;
  static constexpr unsigned int theMaxSubscribers = 16384;
  static constexpr unsigned int theHeaderSize = theSubscriberLinesOffset + theMaxSubscribers * theCacheLine;
  static constexpr unsigned int frontOffset(unsigned int id) { return theSubscriberLinesOffset + id * theCacheLine; }
  static constexpr unsigned int subscribedOffset(unsigned int id) { return frontOffset(id) + 4; }
  // Further on the line, written by the subscriber itself (the process id and pid namespace when it takes the id,
  // under the write lock; the connection id its messages carry once it knows it) and cleared when it leaves by
  // itself: what the queue manager needs to tell who has gone without leaving. Zero where a process did not write
  // them.
  static constexpr unsigned int ownerPidOffset(unsigned int id) { return frontOffset(id) + 8; }
  static constexpr unsigned int ownerNamespaceOffset(unsigned int id) { return frontOffset(id) + 12; }
  static constexpr unsigned int ownerConnectionOffset(unsigned int id) { return frontOffset(id) + 16; }
  // The layout word of this layout, and the state word of a ready queue in it (the base's ready state stands for
  // the queue of the earlier layout, whose processes do not know this one: they take this queue for one not ready).
  static constexpr std::uint32_t theLayoutWord = 0x51534D03u;
  static constexpr std::uint32_t theLayoutReadyWord = 0xFAD2FA02u;
  // What queueState() tells of a queue ready in another layout: neither ready nor shut down.
  static constexpr std::uint32_t theOtherLayoutState = 0x0DD1FADEu;
  static constexpr unsigned int theBucketHeaderSize = 32;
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
  // Skips the messages of joined federates (a non-zero federate handle in the RTI header at the start of the
  // first bucket): the queue manager on the queue alone acts only on anonymous messages, and takes the others
  // without copying or decoding them.
  static constexpr unsigned int theSkipFederates = 0x100;
  // Where the RTI header holds the federate handle (16 bits, network order).
  static constexpr unsigned int theFederateHandleOffset = 14;

  // Attaches to the existing segment of the name; DtException when there is none or it cannot hold a header.
  explicit DtRtiSubscribableMessageQueue(QORRti::DtString const& name);
  ~DtRtiSubscribableMessageQueue() override;

  // n × (s + 32, rounded up to whole cache lines) + the header; 0 (with a warning) for no buckets, a payload beyond
  // 24 bits or a size past 4 GiB.
  static unsigned int poolSize(unsigned int buckets, unsigned int payload);
  // The bytes from one bucket to the next.
  static constexpr std::uint64_t bucketStride(unsigned int payload) {
    return (static_cast<std::uint64_t>(payload) + theBucketHeaderSize + theCacheLine - 1) / theCacheLine * theCacheLine;
  }

  bool sendMessage(void const* data, unsigned int length) override;
  void printDataToStream(std::ostream& out) const override;
  bool subscribe(unsigned int id) override;
  void unsubscribe(unsigned int id) override;
  bool isSubscribed(unsigned int id) const override {
    return id < theMaxSubscribers && word(subscribedOffset(id)) != 0;
  }
  unsigned int subscriberCount() const override;
  bool isEmpty(int* pendingLength, unsigned int behavior) override;
  using QORRti::DtSmSubscribableMessageQueue__rti__::isEmpty;
  // The base's reading with its checks, over the layout read once per message instead of once per field.
  void* message(void* buffer, unsigned int* length) override;
  using QORRti::DtSmSubscribableMessageQueue__rti__::message;
  // messageInto (a buffer of capacity bytes) without its hand-over through the base: the socket's read per message.
  void* takeMessage(void* buffer, unsigned int capacity, unsigned int* length);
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
  unsigned int updateFront(unsigned int id, unsigned int bucket) override;
  unsigned int updateBack(unsigned int bucket) override;
  unsigned int updateBackstop(unsigned int bucket) override;
  void setSubscribed(unsigned int id, unsigned int flag) override;
  unsigned int setSubscriberCount(unsigned int count) override;
  unsigned int incrementSubscriberCount() override;
  unsigned int decrementSubscriberCount() override;
  void setState(unsigned int state) override;
  std::uint32_t* bucketHeader(unsigned int bucket) const override;
  char* payloadInBucket(unsigned int bucket) const override;
  unsigned int bucketHeaderSize() const override { return theBucketHeaderSize; }
  void decrementOutstandingReadCount(unsigned int bucket) override;
  // Readers take no lock: each reads only between its own front and the back.
  void lockForRead() override {}
  void unlockForRead() override {}
  // The write lock is a lock word in the lock's place (no pthread object, whose inner pointers another process
  // could damage): a writer killed inside a write does not stop the host's other processes, and no value of the
  // word can crash or hang one.
  void lockForWrite() override;
  void unlockForWrite() override;
  bool stalledSubscribers(unsigned int bucket, unsigned int count) override;
  void* rdWrLock() const override;
  void* orcMutex() const override;

  virtual void unsubscribeSelf();
  // Takes a free id from the top, one whose former holder's departure has been dealt with first, and names this
  // process on its line in the same hold of the write lock.
  int assignSubscriberId() override;
  // The process that holds (or held, when it was dropped without leaving) subscriber id's line.
  struct DtSubscriberOwner {
    std::uint32_t pid;
    std::uint32_t pidNamespace;
    std::uint32_t connection;
  };
  DtSubscriberOwner owner(unsigned int id) const;
  void clearOwner(unsigned int id);
  // The connection id this subscriber's messages carry, on its own line.
  void setOwnConnection(std::uint32_t connection);
  // The inode of this process's pid namespace (low 32 bits), 0 when it cannot be read: process ids are compared
  // only within one namespace.
  static std::uint32_t ownPidNamespace();
  virtual bool queueIsReliable() const;
  // True when the message was written; false when the queue is full for now or cannot hold it.
  virtual bool sendMessage(void const* data, unsigned int length, unsigned int flags,
                           QORRti::DtInetAddr const& destination);
  // A message of a batch: its bytes, transport flags and destination.
  struct DtOutgoing {
    void const* data;
    unsigned int length;
    unsigned int flags;
    QORRti::DtInetAddr const* destination;
  };
  // Writes the messages in order under one hold of the write lock, the back told once after the last; returns how
  // many were written (the first refused ends the batch: the queue is full for now or cannot hold it).
  virtual unsigned int sendMessages(DtOutgoing const* messages, unsigned int count);
  virtual void getRcvMsgTransportInfo(QORRti::DtInetAddr* destination, unsigned int* flags);
  virtual void getRcvMsgSenderInfo(unsigned int* senderId, unsigned int* sequence);
  // The sender of the message the last read returned (message(), messageInto() or takeMessage() with a result).
  unsigned int takenSender() const { return myTakenSender; }
  // The destination and transport flags of that message, as getRcvMsgTransportInfo told them before the read: the
  // reader that asks after its read looks at the ring once per message, not twice.
  void takenTransportInfo(QORRti::DtInetAddr* destination, unsigned int* flags) {
    if (destination) destinationFrom(myTakenBits, myTakenHigh, myTakenLow, destination);
    if (flags) *flags = transportFlagsOf(myTakenBits);
  }
  // The wake-up calls this object's writes made for readers asleep in waitForMessages.
  unsigned long newMessageWakeCalls() const { return myNewMessageWakeCalls; }
  // 0 when a message is waiting for this subscriber; the wait is bounded (a negative time waits one second).
  virtual int waitForMessages(double seconds);
  virtual int waitUntilFull(double seconds);
  // 0 once at least half the ring is free (or the queue is damaged), 1 when the seconds ran out first: a writer
  // that the ring refused waits here, asleep, and the reader that frees the half wakes it. The half leaves the
  // readers work while the writer fills the other half, and costs one wake-up per half ring, not one per bucket.
  virtual int waitForRoom(double seconds);
  // Whether half the ring is free, as the backstop and the back tell it.
  bool halfFree() const;
  // For subscriber 0 that reads with theSkipFederates (the queue manager on the queue alone): its waits sleep on
  // a wake-up of its own, which writers make only for a write that holds an anonymous message or that leaves it
  // half a ring behind, not on the one of every write. The federates' messages it passes over are taken in bulk
  // then, and no federate's write wakes a process that has nothing to do with it.
  void setWokenForAnonymousOnly(bool on) { myWokenForAnonymousOnly = on; }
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
  void* roomWake() const { return myBase + theRoomWakeOffset; }
  void* managerWake() const { return myBase + theManagerWakeOffset; }
  // Whether subscriber 0 has half a ring or more to read up to the back.
  bool managerHalfBehind(unsigned int back) const;

  // Once the segment was found damaged (an index outside the ring, a layout that changed, a lock that never
  // comes free), reported once: this process stops using the queue and its socket shows itself unusable.
  bool damaged() const { return myDamaged.load(std::memory_order_acquire); }
  std::string const& damage() const { return myDamage; }

  // Seconds of the coarse monotonic clock: a few nanoseconds a read, no time-stamp counter, no jump with the wall
  // clock; for timeouts of milliseconds and more.
  // Inline: asked on every look at a socket's state (issue 110).
  static double coarseNow() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
  }

  void setStallTimeout(unsigned int seconds) { myStallTimeout = seconds; }
  // How long a writer waits for the write lock before it gives up the write (5 s).
  void setWriteLockWait(double seconds) { myWriteLockWait = seconds; }
  std::list<DtStalledSubscriber> const& stalledList() const { return myStalled; }

  // A writer that reads what it still owes before it writes, and then its own message at once, keeping them in
  // order in the process until its reader takes them: its own messages never hold the ring while it does not
  // read (a burst larger than the ring). Only for a queue object whose reading and writing never run at the same
  // time on two threads. Up to theReadAheadLimit bytes are kept; beyond that the messages wait in the ring.
  static constexpr std::size_t theReadAheadLimit = std::size_t(64) << 20;
  void setReadAheadOnWrite(bool on) { myReadAheadOnWrite = on; }
  std::size_t readAheadBytes() const { return myAhead.size() - myAheadHead; }

 private:
  // The layout as the header gives it, checked against the segment once per operation.
  struct DtLayout {
    unsigned int buckets;
    unsigned int payload;
    std::uint64_t stride;
  };
  // A message read ahead, as its first bucket's header tells it; the bytes follow, padded to 8.
  struct DtAheadRecord {
    std::uint32_t length;
    std::uint32_t sender;
    std::uint32_t sequence;
    std::uint32_t flags;
    std::uint64_t high;
    std::uint64_t low;
  };
  enum class DtTake { theNothing, theMessage, theDamaged, theUnfinished };
  // Asked several times per message: the layout in use is handed out without a call until it is to be read again.
  bool readLayout(DtLayout& layout) const {
    if (myLayoutUses == 0 || damaged()) return readHeaderLayout(layout);
    --myLayoutUses;
    layout = myLayout;
    return true;
  }
  bool readHeaderLayout(DtLayout& layout) const;
  // Throws DtException, with the reason on the warning stream, when the segment holds a queue set up in another layout.
  void refuseOtherLayout() const;
  // One message of a batch at the back, under the write lock; back becomes its last bucket. ownFront follows it
  // while this process reads its own messages at once (it is the back before it when so).
  bool writeLocked(DtLayout const& layout, unsigned int me, std::uint32_t readers, DtOutgoing const& out,
                   unsigned int& ownFront, unsigned int& back);
  std::uint32_t* bucketIn(DtLayout const& layout, unsigned int bucket) const {
    return reinterpret_cast<std::uint32_t*>(myBase + theHeaderSize + bucket * layout.stride);
  }
  static unsigned int after(DtLayout const& layout, unsigned int bucket) {
    return bucket + 1 >= layout.buckets ? 0 : bucket + 1;
  }
  unsigned int loadFront(unsigned int own) const {
    return __atomic_load_n(reinterpret_cast<std::uint32_t const*>(myBase + frontOffset(own)), __ATOMIC_RELAXED);
  }
  [[gnu::always_inline]] void storeFront(unsigned int own, unsigned int bucket);
  // The back as last seen while the own front is behind it; read from the header again once the front caught up
  // with it or was moved by another process.
  unsigned int knownBack(DtLayout const& layout, unsigned int front) {
    if (front == myKnownBack || front != myLastFront || myKnownBack >= layout.buckets) return loadBack(layout, front);
    return damaged() ? 0xFFFFFFFFu : myKnownBack;
  }
  unsigned int loadBack(DtLayout const& layout, unsigned int front);
  [[gnu::always_inline]] void releaseBucket(std::uint32_t* header, unsigned int bucket);
  // Asks for the bucket after front (one its writer has finished) ahead of its read.
  [[gnu::always_inline]] void prefetchNext(DtLayout const& layout, unsigned int front) const;
  // The header of the bucket after the own front (its index in next); null outside the ring.
  std::uint32_t const* nextHeader(unsigned int own, unsigned int& next) const;
  // Asked after every read: the common case, nothing freed since the last time, is answered without a call.
  void publishBackstop() {
    if (myFreedSince != 0) publishFreed();
  }
  void publishFreed();
  // The destination of a first bucket's address words, kept from the last one asked: the messages of a run mostly
  // go to one destination, and building the address costs more than comparing its words.
  void destinationFrom(std::uint32_t bits, std::uint64_t high, std::uint64_t low, QORRti::DtInetAddr* destination);
  // The transport flags (priority, reliable, best effort) a first bucket's flag word tells.
  static unsigned int transportFlagsOf(std::uint32_t bits) {
    return ((bits & thePriorityMask) >> 24) | ((bits & theReliableBit) != 0 ? theFlagReliable : 0u) |
           ((bits & theBestEffortBit) != 0 ? theFlagBestEffort : 0u);
  }
  static bool skipsHeader(std::uint32_t const* h, unsigned int behavior, unsigned int own) {
    if ((behavior & theReadAll) != 0) return false;
    if ((behavior & theSkipOwn) != 0 && h[0] == own) return true;
    if ((behavior & theSkipReliable) != 0 && (h[3] & theReliableBit) != 0) return true;
    if ((behavior & theSkipBestEffort) != 0 && (h[3] & theBestEffortBit) != 0) return true;
    return ((h[3] & thePriorityMask) >> 24) < (behavior & 7u);
  }
  // skipsHeader, and for theSkipFederates a look at the bucket's payload: a first bucket is skipped when its
  // message names a federate, a later bucket (one of a message skipped before it) always.
  static bool skipsBucket(std::uint32_t const* h, unsigned int behavior, unsigned int own) {
    if (skipsHeader(h, behavior, own)) return true;
    if ((behavior & theSkipFederates) == 0 || (behavior & theReadAll) != 0) return false;
    if ((h[3] & theFirstBit) == 0) return true;
    if ((h[3] & theLengthMask) < theFederateHandleOffset + 2) return false;
    auto const* payload = reinterpret_cast<unsigned char const*>(h) + theBucketHeaderSize;
    return (payload[theFederateHandleOffset] | payload[theFederateHandleOffset + 1]) != 0;
  }
  // The own front and the back, checked, with the damage reported when either is outside the ring; false when
  // nothing can be read.
  [[gnu::always_inline]] bool readableFront(DtLayout const& layout, unsigned int own, unsigned int& front,
                                            unsigned int& back);
  // Kept out of the read's way: it is reached only on damage.
  [[gnu::cold, gnu::noinline]] void reportFrontOutside(unsigned int own, unsigned int front, unsigned int buckets);
  // A read by a process no longer subscribed: said on the warning stream and thrown as DtException.
  [[noreturn, gnu::cold, gnu::noinline]] void refuseUnsubscribed(int id) const;
  // isEmpty over a layout already read, for this subscriber (own).
  [[gnu::always_inline]] bool emptyFor(DtLayout const& layout, unsigned int own, int& pending) {
    // Asked again before the front moved (the transport information, the read and the message itself each ask
    // first): the message found then is still the next one.
    if (myReadableAt < layout.buckets && loadFront(own) == myReadableAt) {
      pending = static_cast<int>(bucketIn(layout, after(layout, myReadableAt))[3] & theLengthMask);
      return false;
    }
    return findReadable(layout, own, pending);
  }
  // emptyFor with the ring looked at: the messages the read behaviour skips are consumed on the way. Inline: the
  // look comes before every read (issue 110).
  [[gnu::always_inline]] bool findReadable(DtLayout const& layout, unsigned int own, int& pending);
  // Consumes the messages the read behaviour skips; the front ends before the next message to read, if any.
  [[gnu::always_inline]] bool skipToReadable(DtLayout const& layout, unsigned int own, unsigned int& front,
                                             unsigned int& back);
  // The next message after the front into buffer (capacity bytes), or into the read-ahead when ahead is set.
  [[gnu::always_inline]] DtTake takeNext(DtLayout const& layout, unsigned int own, char* buffer, unsigned int capacity,
                                         unsigned int* length, bool ahead);
  // takeNext bucket by bucket, with every check of a message's buckets.
  DtTake walkNext(DtLayout const& layout, unsigned int own, char* buffer, unsigned int capacity, unsigned int* length,
                  bool ahead);
  // Reads what this subscriber owes into the read-ahead while it has room; true when the front reached the back.
  bool readAhead(DtLayout const& layout, unsigned int own, unsigned int back, unsigned int room);
  DtAheadRecord const* aheadFront() const {
    return myAheadHead < myAhead.size() ? reinterpret_cast<DtAheadRecord const*>(myAhead.data() + myAheadHead)
                                        : nullptr;
  }
  void popAhead();
  bool stallRecentlyRefused(unsigned int position);
  void reportDamage(std::string const& what);
  // Reads owed that no subscriber holds (a reader killed between moving its front and freeing the buckets): the
  // count each bucket should have, from the subscribers' fronts.
  std::vector<std::uint32_t> heldReads(DtLayout const& layout) const;
  // Every bucket whose count exceeds what the subscribers hold is noted; once the excess has stayed, on the same
  // message, for the stall timeout, all of them are cleared at once. True when the bucket then owes nothing.
  bool clearUnheldReads(DtLayout const& layout, unsigned int bucket);

  // Header words; the constructor made sure the segment holds the whole header. Other processes and threads
  // change them at any time: every access is one atomic word.
  std::uint32_t word(unsigned int offset) const {
    return __atomic_load_n(reinterpret_cast<std::uint32_t const*>(myBase + offset), __ATOMIC_RELAXED);
  }
  void setWord(unsigned int offset, std::uint32_t value) {
    __atomic_store_n(reinterpret_cast<std::uint32_t*>(myBase + offset), value, __ATOMIC_RELAXED);
  }
  void setBucketBits(unsigned int bucket, std::uint32_t mask, bool on);
  bool frontIsBack(unsigned int own);
  // A short spin on the own front before a wait sleeps (at most the wait's seconds); true once a message is there.
  bool spinBeforeSleep(unsigned int own, double seconds);
  // Whether this wait spins first: after a few spins in a row that ended asleep (the answers take longer than a
  // spin, or the processors are busy and the spin takes time from the writer it waits for) only every so often,
  // to see whether spinning pays again. answered() tells how the spin ended.
  bool spinPays();
  void spinAnswered(bool answered);
  // Relaxed counters: a reader thread and the federate's own may wait at once; a count off by one is harmless.
  std::atomic<unsigned int> mySpinMisses{0};
  std::atomic<unsigned int> mySpinSkipped{0};
  // False, with the damage reported, when the header holds an index outside the ring.
  bool checkIndices(unsigned int own);
  void releaseReads(unsigned int id);
  void makeWrappers();

  std::list<DtStalledSubscriber> myStalled;
  QORRti::DtClock myClock;
  std::unique_ptr<QORRti::DtShmOwnerLock__rti__> myWriteLock;
  unsigned int myMaxSubscribers;
  unsigned int myStallTimeout;
  double myWriteLockWait;
  // The segment's size, read once: it cannot change while attached.
  unsigned long mySegmentBytes = 0;
  // The segment's address in this process, kept: every access to the queue goes through it.
  char* myBase = nullptr;
  bool myWriteLockHeld = false;
  std::atomic<bool> myDamaged{false};
  std::atomic<bool> myDamageClaimed{false};
  QORRti::DtReportLimit myLockReports;
  std::string myDamage;
  // The layout the queue had when this process subscribed (0 buckets before): it never changes while in use.
  DtLayout myExpected{0, 0, 0};
  bool myReadAheadOnWrite = false;
  bool myWokenForAnonymousOnly = false;
  mutable DtLayout myLayout{0, 0, 0};
  mutable unsigned int myLayoutUses = 0;
  unsigned int myKnownBack = 0xFFFFFFFFu;
  unsigned int myLastFront = 0xFFFFFFFFu;
  // The own front at which isEmpty last found a message to read; forgotten whenever this process moves its front.
  unsigned int myReadableAt = 0xFFFFFFFFu;
  unsigned int myTakenSender = 0;
  // The first bucket's flags and address words of the message the last read returned.
  std::uint32_t myTakenBits = 0;
  std::uint64_t myTakenHigh = 0;
  std::uint64_t myTakenLow = 0;
  // The last destination built from address words, and those words (with the IPv6 flag).
  QORRti::DtInetAddr myDestination;
  bool myDestinationKnown = false;
  bool myDestinationV6 = false;
  std::uint64_t myDestinationHigh = 0;
  std::uint64_t myDestinationLow = 0;
  unsigned long myNewMessageWakeCalls = 0;
  // The last bucket this reader freed, told to the header's backstop once per message rather than per bucket.
  unsigned int myFreed = 0xFFFFFFFFu;
  unsigned int myFreedSince = 0;
  // A write refused on a stall: retried at the same position shortly after, it is refused again without a look at
  // the subscribers (the stall timeout is seconds, a retry comes within microseconds).
  unsigned int myRefusedPosition = 0xFFFFFFFFu;
  // Reads owed on a bucket that no subscriber's front stands before (bucket, count, the message's sender and
  // sequence, first seen).
  std::vector<DtStalledSubscriber> myUnheld;
  double myUnheldSince = 0.0;
  double myRefusedAt = 0.0;
  // The last look at the subscribers that refused a write, and the last look for reads that no subscriber holds.
  double myStallLookAt = -1.0;
  double myUnheldLookAt = -1.0;
  std::vector<char> myAhead;
  std::size_t myAheadHead = 0;
  std::vector<char> myAheadOut;
  // Whether messages are read ahead, for a wait on another thread (the buffer itself is its reader's alone).
  std::atomic<bool> myAheadKept{false};
};

/*
 * Passes messages between processes through a ring of fixed-size buckets in a shared memory
 * segment, where each subscriber reads at its own pace. The header holds the last written bucket
 * (back), the last one each subscriber has read (front) and the last one released by its readers
 * (backstop). sendMessage() splits a message over the buckets after back and stamps each with the
 * number of reads owed; message() joins them again and gives those reads back. Writers hold the
 * write lock, message() holds the read lock, and a mutex guards the read counts that concurrent
 * readers lower. A queue needs resetQueue() before ids other than 0 can subscribe.
 */
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/qzIpcRdWrLock__rti__.h>
#include <QOR/rtisupport/qzShmPool__rti__.h>
#include <QOR/rtisupport/qzShmSubscribableMessageQueue__rti__.h>

#include <algorithm>
#include <cstring>
#include <ostream>

namespace QORRti {

namespace {

// The fourth word of a bucket header packs two flags and a length: bit 31 marks the first bucket
// of a message, bit 30 the last, and the low 24 bits hold up to 16777215 bytes. A single-bucket
// message of 300 bytes has both flags set and 300 below them.
constexpr std::uint32_t theFirstBit = 0x80000000u;
constexpr std::uint32_t theLastBit = 0x40000000u;
constexpr std::uint32_t theLengthMask = 0x00FFFFFFu;
// Sender id, message number, reads still owed, then flags and length. These four 32-bit words are
// the 16 bytes that layoutBytes() and bucketHeader() add to the payload, so the three must change
// together.
constexpr unsigned int theBucketHeaderWords = 4;

// The pthread objects are laid over plain words in the header; a larger object would run into the
// fields behind them.
static_assert(sizeof(pthread_rwlock_t) <= sizeof(DtQueueHeader::rdWrLock), "the shared lock fits its words");
static_assert(sizeof(pthread_mutex_t) <= sizeof(DtQueueHeader::orcMutex), "the shared mutex fits its words");

std::uint64_t layoutBytes(std::uint64_t buckets, std::uint64_t payload) {
  return buckets * (payload + 16) + sizeof(DtQueueHeader);
}

}  // namespace

std::ostream& operator<<(std::ostream& out, DtMessageQueue__rti__ const& queue) {
  queue.printDataToStream(out);
  return out;
}

// Lets theReportsPerSecond reports through per window and counts the others. A window opens with
// the first call at or after myNext, not on a fixed tick. If the limit were 5, 8 quick calls would
// give 5 reports and 3 held; the next call allowed moves that 3 into myTold and starts counting
// from 0 again.
bool DtReportLimit::allow() {
  auto const now = std::chrono::steady_clock::now();
  if (now >= myNext) {
    myNext = now + std::chrono::seconds(1);
    myInWindow = 0;
  }
  if (myInWindow >= theReportsPerSecond) {
    ++myHeld;
    return false;
  }
  ++myInWindow;
  myTold = myHeld;
  myHeld = 0;
  return true;
}

// Meant to be read after allow() has returned true, since that is when myTold is refreshed; the
// text is empty if nothing was held back.
std::string DtReportLimit::heldBack() const {
  return myTold == 0 ? std::string() : " (" + std::to_string(myTold) + " similar reports held back)";
}

// Joins a pool that must already exist, but does not subscribe: the id stays -1, and the lock
// wrappers are made later by subscribe() or initSyncVars().
DtSmSubscribableMessageQueue__rti__::DtSmSubscribableMessageQueue__rti__(DtString const& name)
    : myName(name), mySubscriberId(-1), myNextSn(0), myDefaultReadBehavior(64), myMaxSubscribers(255) {
  try {
    myPool = std::make_unique<DtSharedMemoryPoolClient__rti__>(name);
  } catch (DtException const& e) {
    throw DtException("DtException: DtSubscribableMessageQueue: exception creating Shared Memory Pool Client: ",
                      "DtSmSubscribableMessageQueue__rti__::DtSmSubscribableMessageQueue__rti__",
                      "qzShmSubscribableMessageQueue__rti__", __LINE__, &e);
  }
  // Every accessor reads the header: a smaller segment would be read past its end.
  if (myPool->size() < sizeof(DtQueueHeader)) {
    throw DtException("DtException: DtSubscribableMessageQueue: the shared memory pool is too small for a queue",
                      "DtSmSubscribableMessageQueue__rti__::DtSmSubscribableMessageQueue__rti__",
                      "qzShmSubscribableMessageQueue__rti__", __LINE__);
  }
}

DtSmSubscribableMessageQueue__rti__::~DtSmSubscribableMessageQueue__rti__() {
  // Gives back the reads this subscriber still owes, so its unread buckets do not hold up the
  // writers. The body runs before myPool is destroyed, while the segment is still attached.
  if (mySubscriberId != -1) unsubscribe(static_cast<unsigned int>(mySubscriberId));
}

// Gives the bytes a pool needs for such a queue, with 0 meaning the request is refused. For
// example, 4000000 buckets of 2000 bytes need over 8 GB and return 0.
unsigned int DtSmSubscribableMessageQueue__rti__::poolSize(unsigned int buckets, unsigned int payload) {
  if (buckets == 0) {
    DtWarn << "Invalid shared memory queue length specified. "
           << "Length must be greater than 0" << std::endl;
    return 0;
  }
  std::uint64_t bytes = layoutBytes(buckets, payload);
  // In 32 bits the size would wrap to a pool far smaller than the queue laid out in it.
  if (bytes > 0xFFFFFFFFu) {
    DtWarn << "Invalid shared memory queue size: " << buckets << " buckets of " << payload << " bytes do not fit 4 GiB"
           << std::endl;
    return 0;
  }
  return static_cast<unsigned int>(bytes);
}

char* DtSmSubscribableMessageQueue__rti__::poolAddress() const { return static_cast<char*>(myPool->address()); }

unsigned long DtSmSubscribableMessageQueue__rti__::poolBytes() const { return myPool->size(); }

int DtSmSubscribableMessageQueue__rti__::segmentId() const { return myPool->segmentId(); }

DtQueueHeader* DtSmSubscribableMessageQueue__rti__::header() const {
  return static_cast<DtQueueHeader*>(myPool->address());
}

// Checks the geometry in the header against the real segment size before bucket addresses are
// built from it. It is worked out afresh on each call, because the header is shared and another
// process may change it. The 24-bit limit on the payload also keeps the 64-bit product from
// wrapping.
bool DtSmSubscribableMessageQueue__rti__::layoutFits() const {
  DtQueueHeader const* h = header();
  std::uint32_t payload = h->payloadSize;
  if (h->numBuckets == 0 || payload == 0 || payload > theLengthMask) return false;
  return layoutBytes(h->numBuckets, payload) <= myPool->size();
}

// Steps round the ring: with 4 buckets, 2 gives 3 and 3 gives 0. An index beyond the ring, or a
// queue that is not laid out, gives 0 as well.
unsigned int DtSmSubscribableMessageQueue__rti__::nextBucket(unsigned int bucket) const {
  unsigned int n = numberOfBuckets();
  return n == 0 || bucket + 1 >= n ? 0 : bucket + 1;
}

void DtSmSubscribableMessageQueue__rti__::reportCorrupt(char const* what, unsigned int expected, unsigned int found,
                                                        char const* with, unsigned int expected2, unsigned int found2) {
  DtWarn << "Subscriber " << mySubscriberId << " detected corrupt message in " << myName << " (" << what << ": "
         << expected << " != " << found;
  if (with) DtWarn << with << expected2 << " != " << found2;
  DtWarn << std::endl;
}

// Header fields.

unsigned int DtSmSubscribableMessageQueue__rti__::queueState() const { return header()->state; }
// Reports 0 buckets when the layout does not fit, so loops bounded by this number do not touch the
// segment.
unsigned int DtSmSubscribableMessageQueue__rti__::numberOfBuckets() const {
  return layoutFits() ? header()->numBuckets : 0;
}
unsigned int DtSmSubscribableMessageQueue__rti__::payloadSize() const { return header()->payloadSize; }
unsigned int DtSmSubscribableMessageQueue__rti__::subscriberCount() const { return header()->subscriberCount; }
// An invalid id yields 0, which is also a real bucket index, so callers have to check the id
// themselves.
unsigned int DtSmSubscribableMessageQueue__rti__::queueFront(unsigned int id) const {
  return validId(id) ? header()->front[id] : 0;
}
unsigned int DtSmSubscribableMessageQueue__rti__::queueBack() const { return header()->back; }
unsigned int DtSmSubscribableMessageQueue__rti__::queueBackstop() const { return header()->backstop; }
// Like the two setters below, stores the bucket as the last one dealt with and returns the one
// after it. With an invalid id nothing is stored, yet the next bucket is still returned.
unsigned int DtSmSubscribableMessageQueue__rti__::updateFront(unsigned int id, unsigned int bucket) {
  if (validId(id)) header()->front[id] = bucket;
  return nextBucket(bucket);
}
unsigned int DtSmSubscribableMessageQueue__rti__::updateBack(unsigned int bucket) {
  header()->back = bucket;
  return nextBucket(bucket);
}
unsigned int DtSmSubscribableMessageQueue__rti__::updateBackstop(unsigned int bucket) {
  header()->backstop = bucket;
  return nextBucket(bucket);
}
bool DtSmSubscribableMessageQueue__rti__::isSubscribed(unsigned int id) const {
  return validId(id) && header()->subscribed[id] != 0;
}
void DtSmSubscribableMessageQueue__rti__::setSubscribed(unsigned int id, unsigned int flag) {
  if (validId(id)) header()->subscribed[id] = flag;
}
unsigned int DtSmSubscribableMessageQueue__rti__::setSubscriberCount(unsigned int count) {
  if (count < maxSubscribers()) header()->subscriberCount = count;
  return header()->subscriberCount;
}
unsigned int DtSmSubscribableMessageQueue__rti__::incrementSubscriberCount() {
  if (header()->subscriberCount < maxSubscribers()) ++header()->subscriberCount;
  return header()->subscriberCount;
}
// The floor at 0 keeps a surplus call from wrapping the count, which sendMessage() copies into its
// buckets as the reads owed.
unsigned int DtSmSubscribableMessageQueue__rti__::decrementSubscriberCount() {
  if (header()->subscriberCount > 0) --header()->subscriberCount;
  return header()->subscriberCount;
}
void DtSmSubscribableMessageQueue__rti__::setState(unsigned int state) { header()->state = state; }
void* DtSmSubscribableMessageQueue__rti__::rdWrLock() const { return header()->rdWrLock; }
void* DtSmSubscribableMessageQueue__rti__::orcMutex() const { return header()->orcMutex; }

// Buckets.

std::uint32_t* DtSmSubscribableMessageQueue__rti__::bucketHeader(unsigned int bucket) const {
  // The bucket accessors all go through this test, so a bad index makes their getters return 0,
  // false or null and their setters do nothing.
  if (!layoutFits() || bucket >= header()->numBuckets) return nullptr;
  char* base = static_cast<char*>(myPool->address()) + sizeof(DtQueueHeader);
  // Widened to 64 bits before multiplying, as the offset may exceed 32 bits. With a payload of
  // 1000, bucket 2 starts 2 * 1016 = 2032 bytes after the queue header.
  return reinterpret_cast<std::uint32_t*>(base + static_cast<std::uint64_t>(bucket) * (header()->payloadSize + 16));
}

char* DtSmSubscribableMessageQueue__rti__::payloadInBucket(unsigned int bucket) const {
  std::uint32_t* h = bucketHeader(bucket);
  return h ? reinterpret_cast<char*>(h + theBucketHeaderWords) : nullptr;
}

unsigned int DtSmSubscribableMessageQueue__rti__::bucketSenderId(unsigned int bucket) const {
  std::uint32_t* h = bucketHeader(bucket);
  return h ? h[0] : 0;
}
unsigned int DtSmSubscribableMessageQueue__rti__::bucketMsgSn(unsigned int bucket) const {
  std::uint32_t* h = bucketHeader(bucket);
  return h ? h[1] : 0;
}
unsigned int DtSmSubscribableMessageQueue__rti__::bucketOutstandingReadCount(unsigned int bucket) const {
  std::uint32_t* h = bucketHeader(bucket);
  return h ? h[2] : 0;
}
unsigned int DtSmSubscribableMessageQueue__rti__::bucketPayloadLen(unsigned int bucket) const {
  std::uint32_t* h = bucketHeader(bucket);
  return h ? (h[3] & theLengthMask) : 0;
}
bool DtSmSubscribableMessageQueue__rti__::bucketIsFirst(unsigned int bucket) const {
  std::uint32_t* h = bucketHeader(bucket);
  return h && (h[3] & theFirstBit) != 0;
}
bool DtSmSubscribableMessageQueue__rti__::bucketIsLast(unsigned int bucket) const {
  std::uint32_t* h = bucketHeader(bucket);
  return h && (h[3] & theLastBit) != 0;
}
void DtSmSubscribableMessageQueue__rti__::setSenderId(unsigned int bucket, unsigned int id) {
  if (std::uint32_t* h = bucketHeader(bucket)) h[0] = id;
}
void DtSmSubscribableMessageQueue__rti__::setMsgSn(unsigned int bucket, unsigned int sn) {
  if (std::uint32_t* h = bucketHeader(bucket)) h[1] = sn;
}
void DtSmSubscribableMessageQueue__rti__::setOutstandingReadCount(unsigned int bucket, unsigned int count) {
  if (std::uint32_t* h = bucketHeader(bucket)) h[2] = count;
}
void DtSmSubscribableMessageQueue__rti__::setPayloadLen(unsigned int bucket, unsigned int length) {
  // Replaces only the low 24 bits and leaves the flags alone, so the length and the flags can be
  // set in any order. Longer values would be cut, which is why sendMessage() refuses them
  // beforehand.
  if (std::uint32_t* h = bucketHeader(bucket)) h[3] = (h[3] & ~theLengthMask) | (length & theLengthMask);
}
void DtSmSubscribableMessageQueue__rti__::setFirst(unsigned int bucket, bool first) {
  if (std::uint32_t* h = bucketHeader(bucket)) h[3] = first ? (h[3] | theFirstBit) : (h[3] & ~theFirstBit);
}
void DtSmSubscribableMessageQueue__rti__::setLast(unsigned int bucket, bool last) {
  if (std::uint32_t* h = bucketHeader(bucket)) h[3] = last ? (h[3] | theLastBit) : (h[3] & ~theLastBit);
}

// Gives back one read of a bucket. Readers share the read lock, so two of them may get here for
// the same bucket at once; the mutex keeps both decrements and the backstop change whole.
void DtSmSubscribableMessageQueue__rti__::decrementOutstandingReadCount(unsigned int bucket) {
  std::uint32_t* h = bucketHeader(bucket);
  if (!h) return;
  if (myOrcMutex) myOrcMutex->lock();
  // A count already at 0 is left alone, as going below would wrap it. The reader that brings it to
  // 0 is the last one and moves the backstop up to this bucket.
  if (h[2] != 0 && --h[2] == 0) updateBackstop(bucket);
  if (myOrcMutex) myOrcMutex->unlock();
}

// Locks.

void DtSmSubscribableMessageQueue__rti__::lockForRead() {
  // Without a wrapper, before subscribe() or initSyncVars(), this does nothing and the caller goes
  // on unlocked; the same holds for the three methods below.
  if (myRdWrLock) myRdWrLock->rdLock();
}
void DtSmSubscribableMessageQueue__rti__::unlockForRead() {
  if (myRdWrLock) myRdWrLock->rdUnlock();
}
void DtSmSubscribableMessageQueue__rti__::lockForWrite() {
  if (myRdWrLock) myRdWrLock->wrLock();
}
void DtSmSubscribableMessageQueue__rti__::unlockForWrite() {
  if (myRdWrLock) myRdWrLock->wrUnlock();
}

// Makes the wrappers over the lock words in the shared header and initializes them. subscribe()
// makes the same wrappers but does not call init(), so it relies on the locks having been set up
// already.
void DtSmSubscribableMessageQueue__rti__::initSyncVars() {
  DtVerbose << "Subscriber " << mySubscriberId << " initializing sync variables in " << myName << std::endl;
  if (!myRdWrLock) myRdWrLock = std::make_unique<DtIpcRdWrLock__rti__>(static_cast<pthread_rwlock_t*>(rdWrLock()));
  if (!myOrcMutex) myOrcMutex = std::make_unique<DtIpcMutex__rti__>(static_cast<pthread_mutex_t*>(orcMutex()));
  myRdWrLock->init();
  myOrcMutex->init();
}

void DtSmSubscribableMessageQueue__rti__::clearSyncVars() {
  DtVerbose << "Subscriber " << mySubscriberId << " clearing sync variables in " << myName << std::endl;
  if (myRdWrLock) myRdWrLock->destroy();
  if (myOrcMutex) myOrcMutex->destroy();
}

// Subscriptions.

int DtSmSubscribableMessageQueue__rti__::assignSubscriberId() {
  lockForWrite();
  // Searches from the highest id down to 1. Id 0 is not handed out and has to be asked for by
  // number; stopping at 1 also keeps the unsigned counter from wrapping.
  for (unsigned int id = maxSubscribers() - 1; id >= 1; --id) {
    if (!isSubscribed(id)) {
      setSubscribed(id, 1);
      incrementSubscriberCount();
      // Under the same lock as the count: every message written from here on counts this subscriber, and none
      // written before does (a front moved later would leave reads of the messages in between that nobody owes).
      updateFront(id, queueBack());
      unlockForWrite();
      return static_cast<int>(id);
    }
  }
  unlockForWrite();
  DtWarn << "WARNING: Attempt to subscribe to queue " << myName << " failed: No more subscriptions allowed"
         << std::endl;
  return -1;
}

// Joins under a given id, or under a free one when id is 0xFFFFFFFF. Messages already in the queue
// are not delivered, because the new front starts at the current back.
bool DtSmSubscribableMessageQueue__rti__::subscribe(unsigned int id) {
  if (!myRdWrLock) myRdWrLock = std::make_unique<DtIpcRdWrLock__rti__>(static_cast<pthread_rwlock_t*>(rdWrLock()));
  if (!myOrcMutex) myOrcMutex = std::make_unique<DtIpcMutex__rti__>(static_cast<pthread_mutex_t*>(orcMutex()));
  // Only id 0 may subscribe before the queue is ready. A request for an assigned id is held to
  // this test too, as 0xFFFFFFFF is not 0.
  if (id != 0 && queueState() != theReadyState) return false;
  bool result = true;
  if (id == 0xFFFFFFFFu) {
    int assigned = assignSubscriberId();
    if (assigned < 0) return false;
    id = static_cast<unsigned int>(assigned);
    mySubscriberId = assigned;
    DtVerbose << "Subscriber ID " << id << " in queue " << myName << " assigned " << std::endl;
  } else if (!validId(id)) {
    // Past the 255 subscriber words the front and flag would be written over the rest of the header.
    DtWarn << "WARNING: Subscriber ID " << id << " for queue " << myName << " is not between 0 and "
           << maxSubscribers() - 1 << std::endl;
    return false;
  } else {
    mySubscriberId = static_cast<int>(id);
    lockForWrite();
    if (isSubscribed(id)) {
      DtWarn << "WARNING: Trying to subscribe to queue " << myName
             << " and someone \nelse is already subscribed with my id: " << id << std::endl;
      result = false;
    } else {
      setSubscribed(id, 1);
      incrementSubscriberCount();
    }
    // The flag, the count and the front change together under the write lock (see assignSubscriberId).
    updateFront(id, queueBack());
    unlockForWrite();
  }
  DtVerbose << "Subscriber " << id << " has joined pool " << myName << std::endl;
  return result;
}

// Ends a subscription and gives back the reads it still owes, bucket by bucket from its front to
// back. With 4 buckets, front 2 and back 0, the counts of buckets 3 and 0 go down by one. It does
// not take the write lock itself: sendMessage() already holds that lock when it removes a stalled
// subscriber through here.
void DtSmSubscribableMessageQueue__rti__::unsubscribe(unsigned int id) {
  if (!validId(id)) return;
  DtVerbose << "Subscriber " << id << " has resigned pool " << myName << std::endl;
  // Id 0 keeps its number, so its destructor calls this method again and stops at the subscription
  // test below if the flag is still clear.
  if (static_cast<int>(id) == mySubscriberId && id != 0) mySubscriberId = -1;
  // Only a subscription that exists holds read counts and a place in the subscriber count: a stalled subscriber
  // unsubscribed by a writer and again by its own destructor would otherwise take the others' counts twice
  // (corrupted counts, buckets freed before they are read).
  if (!isSubscribed(id)) return;
  unsigned int front = queueFront(id);
  unsigned int const back = queueBack();
  unsigned int const n = numberOfBuckets();
  // Both indices come from shared memory. One outside the ring might never be met by the walk, so
  // the counts are then left as they are; the bound of n steps limits the walk too.
  if (front != back && front < n && back < n) {
    unsigned int bucket = front;
    for (unsigned int i = 0; i < n && bucket != back; ++i) {
      bucket = nextBucket(bucket);
      decrementOutstandingReadCount(bucket);
    }
  }
  setSubscribed(id, 0);
  decrementSubscriberCount();
}

// Writing.

bool DtSmSubscribableMessageQueue__rti__::checkForStalls() {
  unsigned int next = nextBucket(queueBackstop());
  unsigned int count = bucketOutstandingReadCount(next);
  if (count == 0) return true;
  return stalledSubscribers(queueBackstop(), count);
}

// Removes up to count subscribers whose front is this bucket. Each removal runs through
// unsubscribe(), which lowers the counts and may move the backstop on. The caller itself is only
// reported, not removed, and counts that match no subscriber are warned about; the result is true
// in these cases too, so the writer carries on.
bool DtSmSubscribableMessageQueue__rti__::stalledSubscribers(unsigned int bucket, unsigned int count) {
  for (unsigned int id = 1; id < maxSubscribers() && count != 0; ++id) {
    if (!isSubscribed(id) || queueFront(id) != bucket) continue;
    if (static_cast<int>(id) == mySubscriberId) {
      DtWarn << "Subscriber " << mySubscriberId << " detected that it is stalled at bucket " << bucket << " in "
             << myName << std::endl;
    } else {
      DtWarn << "Subscriber " << mySubscriberId << " unsubscribing stalled subscriber " << id << " at bucket " << bucket
             << " in " << myName << std::endl;
      unsubscribe(id);
    }
    --count;
  }
  if (count != 0) {
    DtWarn << "Subscriber " << mySubscriberId << " ignoring " << count << " stalled subscribers at bucket " << bucket
           << " in " << myName << std::endl;
  }
  return true;
}

// Copies a message into the buckets after back while holding the write lock. A length of 0 writes
// nothing and returns true.
bool DtSmSubscribableMessageQueue__rti__::sendMessage(void const* data, unsigned int length) {
  unsigned int const own = static_cast<unsigned int>(mySubscriberId);
  if (!isSubscribed(own)) {
    DtWarn << "Subscriber " << mySubscriberId << " is not subscribed to " << myName << std::endl;
  }
  DtVerbose << "Subscriber " << mySubscriberId << " sending a message to " << myName << std::endl;
  lockForWrite();
  unsigned int const n = numberOfBuckets();
  unsigned int const payload = payloadSize();
  // A queue not laid out has no buckets to divide the message into.
  if (length != 0 && (n == 0 || !data)) {
    unlockForWrite();
    DtWarn << "Subscriber " << mySubscriberId << " cannot send to " << myName << ": the queue is not set up"
           << std::endl;
    return false;
  }
  // Rounds up: 2500 bytes at a payload of 1000 give (2500 + 999) / 1000 = 3 buckets. The test for
  // n also avoids dividing by a payload of 0, since layoutFits() rejects that payload and n is
  // then 0.
  std::uint64_t const required = n == 0 ? 0 : (static_cast<std::uint64_t>(length) + payload - 1) / payload;
  if (required > n || length > theLengthMask) {
    unlockForWrite();
    DtWarn << "Subscriber " << mySubscriberId << " cannot send a message of " << length << " bytes to " << myName
           << ": it needs more than the " << n << " buckets of " << payload << " bytes" << std::endl;
    return false;
  }
  unsigned int back = queueBack();
  // A back index outside the ring counts as the last bucket, so writing starts at bucket 0.
  if (length != 0 && back >= n) back = n - 1;
  bool passed = true;
  unsigned int position = back;
  // Walks the whole stretch before a byte is written. If back were to reach the front of a slow
  // reader, isEmpty() would take a full ring for an empty one, so stalls are dealt with on
  // arriving at the backstop. With 4 buckets, back 1 and backstop 3, a message of two buckets uses
  // 2 and 3, and the check at 3 looks for reads owed on bucket 0.
  for (std::uint64_t i = 0; i < required; ++i) {
    position = nextBucket(position);
    if (position == queueBackstop() && !checkForStalls()) {
      passed = false;
      break;
    }
  }
  if (length != 0 && passed) {
    char const* bytes = static_cast<char const*>(data);
    // A subscribed sender is included in this count, which is why isEmpty() gives back the reads
    // of the caller's own messages.
    unsigned int const readers = subscriberCount();
    unsigned int offset = 0;
    unsigned int firstBucket = nextBucket(back);
    position = back;
    for (std::uint64_t i = 0; i < required; ++i) {
      position = nextBucket(position);
      unsigned int chunk = std::min(payload, length - offset);
      std::memcpy(payloadInBucket(position), bytes + offset, chunk);
      setSenderId(position, own);
      setMsgSn(position, myNextSn);
      setOutstandingReadCount(position, readers);
      setFirst(position, false);
      setLast(position, false);
      // The first bucket carries the length of the whole message, so a reader can size its buffer
      // at once; later buckets carry their own share. The 2500 bytes above are stored as 2500,
      // 1000 and 500.
      setPayloadLen(position, i == 0 ? length : chunk);
      offset += chunk;
    }
    // Set after the loop so that a message of one bucket gets both flags.
    setFirst(firstBucket, true);
    setLast(position, true);
    ++myNextSn;
    // Moving back is what makes the message visible to readers, so it comes after the buckets are
    // filled.
    updateBack(position);
  }
  unlockForWrite();
  return true;
}

// Reading.

bool DtSmSubscribableMessageQueue__rti__::isEmpty(int* pendingLength, unsigned int behavior) {
  int ignored = 0;
  int& pending = pendingLength ? *pendingLength : ignored;
  pending = 0;
  if (mySubscriberId < 0) return true;
  unsigned int const own = static_cast<unsigned int>(mySubscriberId);
  unsigned int const n = numberOfBuckets();
  unsigned int front = queueFront(own);
  unsigned int const back = queueBack();
  if (front == back) return true;
  if (front >= n || back >= n) {
    // Indices outside the ring: nothing can be read safely.
    return true;
  }
  if (behavior == theReportOwnMessages) {
    pending = static_cast<int>(bucketPayloadLen(nextBucket(front)));
    return false;
  }
  // Suppose the caller is 5, its front is 0, buckets 1 and 2 came from 5 and bucket 3 from 7: the
  // front moves to 2, one read is given back for each of 1 and 2, and the length from bucket 3 is
  // reported.
  for (unsigned int i = 0; i < n && front != back && bucketSenderId(nextBucket(front)) == own; ++i) {
    front = nextBucket(front);
    decrementOutstandingReadCount(front);
    updateFront(own, front);
  }
  if (front != back) pending = static_cast<int>(bucketPayloadLen(nextBucket(front)));
  return front == back;
}

// Joins the buckets of the next message in the caller's buffer, or in myReadBuffer when none is
// given; that result lasts only until a later call reuses the buffer. Null with a length of 0
// means there is no complete, undamaged message. Throws if the subscription has ended, for
// instance after a writer removed this reader as stalled.
void* DtSmSubscribableMessageQueue__rti__::message(void* buffer, unsigned int* length) {
  unsigned int ignored = 0;
  unsigned int& total = length ? *length : ignored;
  unsigned int const own = static_cast<unsigned int>(mySubscriberId);
  if (!isSubscribed(own)) {
    DtWarn << "Subscriber " << mySubscriberId << " is not subscribed! " << myName << std::endl;
    throw DtException("DtException: Cannot receive - No longer subscribed to shared memory queue",
                      "DtSmSubscribableMessageQueue__rti__::message", "qzShmSubscribableMessageQueue__rti__", __LINE__);
  }
  // Keeps writers from refilling buckets during the copy. Other readers may run alongside, as each
  // moves its own front and the counts have their mutex.
  lockForRead();
  total = 0;
  unsigned int const start = queueFront(own);
  unsigned int const n = numberOfBuckets();
  unsigned int const payload = payloadSize();
  bool complete = false;
  bool corrupt = false;
  bool expectFirst = true;
  unsigned int whole = 0, sender = 0, sn = 0;
  char* destination = nullptr;
  // At most one turn of the ring, so damaged flags cannot keep the loop going. isEmpty() also
  // steps over the caller's own messages here.
  for (unsigned int steps = 0; steps < n && !complete && !corrupt && !isEmpty(); ++steps) {
    unsigned int bucket = nextBucket(queueFront(own));
    bool const first = bucketIsFirst(bucket);
    if (first != expectFirst) {
      reportCorrupt("First flag mismatch", expectFirst ? 1 : 0, first ? 1 : 0);
      corrupt = true;
      // A stray continuation is skipped; an unexpected first bucket starts the next message.
      if (!first) {
        decrementOutstandingReadCount(bucket);
        updateFront(own, bucket);
      }
      break;
    }
    if (first) {
      whole = bucketPayloadLen(bucket);
      sender = bucketSenderId(bucket);
      sn = bucketMsgSn(bucket);
      if (static_cast<std::uint64_t>(whole) > static_cast<std::uint64_t>(n) * payload) {
        reportCorrupt("Message length beyond the queue", n * payload, whole);
        corrupt = true;
      } else if (buffer && whole > myReadCapacity) {
        reportCorrupt("Message length beyond the reader's buffer", myReadCapacity, whole);
        corrupt = true;
      } else if (buffer) {
        destination = static_cast<char*>(buffer);
      } else {
        // At least one byte, so that data() points at real storage even for length 0; null is kept
        // for "no message".
        myReadBuffer.resize(std::max(whole, 1u));
        destination = myReadBuffer.data();
      }
    } else if (bucketSenderId(bucket) != sender || bucketMsgSn(bucket) != sn) {
      reportCorrupt("SenderID or message SN mismatch", sender, bucketSenderId(bucket), " or ", sn, bucketMsgSn(bucket));
      corrupt = true;
    }
    bool const last = bucketIsLast(bucket);
    // Buckets before the last are full. For 2500 bytes at 1000 the chunks are 1000, 1000 and 500;
    // a message in one bucket takes its size from whole.
    unsigned int chunk = last ? (first ? whole : bucketPayloadLen(bucket)) : payload;
    // Checked before the copy, so that neither the bucket is read nor the destination written past
    // its end.
    if (!corrupt && (chunk > payload || static_cast<std::uint64_t>(total) + chunk > whole)) {
      reportCorrupt("Bucket length mismatch", whole - total, chunk);
      corrupt = true;
    }
    if (!corrupt) {
      std::memcpy(destination + total, payloadInBucket(bucket), chunk);
      total += chunk;
      complete = last;
      if (complete && total != whole) {
        reportCorrupt("Message length mismatch", whole, total);
        corrupt = true;
      }
    }
    // Done for a damaged bucket too, so the next call does not meet it again.
    decrementOutstandingReadCount(bucket);
    updateFront(own, bucket);
    expectFirst = false;
  }
  unlockForRead();
  if (complete && !corrupt) return destination;
  // A damaged message is skipped; an unfinished one is read again from its start next time.
  if (!corrupt) updateFront(own, start);
  total = 0;
  return nullptr;
}

// Limits message() to capacity bytes for this one call. The limit is lifted again on an exception
// as well, or it would stay in force for later reads.
void* DtSmSubscribableMessageQueue__rti__::messageInto(void* buffer, unsigned int capacity, unsigned int* length) {
  myReadCapacity = capacity;
  try {
    void* result = message(buffer, length);
    myReadCapacity = 0xFFFFFFFFu;
    return result;
  } catch (...) {
    myReadCapacity = 0xFFFFFFFFu;
    throw;
  }
}

// Set-up and end.

void DtSmSubscribableMessageQueue__rti__::resetQueue(unsigned int buckets, unsigned int payload) {
  DtInfo << "Subscriber " << mySubscriberId << " has reset the queue " << myName << " numBuckets = " << buckets
         << " payload = " << payload << std::endl;
  if (buckets == 0 || payload == 0 || payload > theLengthMask || layoutBytes(buckets, payload) > myPool->size()) {
    DtWarn << "Subscriber " << mySubscriberId << " cannot reset the queue " << myName << ": " << buckets
           << " buckets of " << payload << " bytes do not fit the pool of " << myPool->size() << " bytes" << std::endl;
    return;
  }
  DtQueueHeader* h = header();
  // With back, backstop and the fronts all on the last bucket the ring is empty, and the first
  // message starts at bucket 0.
  h->back = buckets - 1;
  h->backstop = buckets - 1;
  h->numBuckets = buckets;
  h->payloadSize = payload;
  for (unsigned int id = 0; id < myMaxSubscribers; ++id) {
    h->front[id] = buckets - 1;
    h->subscribed[id] = 0;
  }
  h->subscriberCount = 0;
  for (unsigned int b = 0; b < buckets; ++b) {
    // Needs numBuckets and payloadSize stored above: bucketHeader() checks them and would
    // otherwise return null.
    std::uint32_t* bucket = bucketHeader(b);
    bucket[0] = 0;
    bucket[1] = 0;
    bucket[3] = 0;
  }
  if (mySubscriberId >= 0) setSubscribed(static_cast<unsigned int>(mySubscriberId), 1);
  h->subscriberCount = 1;
  // Set last, because subscribe() turns away ids other than 0 until it sees this state.
  h->state = theReadyState;
}

// Without force, the queue is shut down only if nobody but the caller is subscribed; otherwise the
// state stays and the result is false. With force the subscription flags are cleared first, after
// which message() throws for those subscribers.
bool DtSmSubscribableMessageQueue__rti__::sm_shutdown(bool force) {
  lockForWrite();
  bool result = true;
  for (unsigned int id = 0; id < maxSubscribers(); ++id) {
    if (force) {
      setSubscribed(id, 0);
    } else if (static_cast<int>(id) != mySubscriberId && isSubscribed(id)) {
      result = false;
    }
  }
  if (result) setState(theShutDownState);
  unlockForWrite();
  // Comes after the unlock, since it destroys the very lock that was held above.
  if (force) clearSyncVars();
  return result;
}

// Takes no lock, so the values may change while they are printed. A queue that is not laid out
// prints no items.
void DtSmSubscribableMessageQueue__rti__::printDataToStream(std::ostream& out) const {
  out << "Message Queue " << myName << "\n";
  out << "   back = " << queueBack() << "\n";
  for (unsigned int id = 0; id < myMaxSubscribers; ++id) {
    out << "   front[" << id << "] = " << queueFront(id) << "\n";
    out << "   subs[" << id << "] = " << (isSubscribed(id) ? 1 : 0) << "\n";
  }
  unsigned int n = numberOfBuckets();
  for (unsigned int b = 0; b < n; ++b) {
    out << "Item " << b << ": size = " << bucketPayloadLen(b) << " senderId  " << bucketSenderId(b) << " senderSn  "
        << bucketMsgSn(b) << " first  " << (bucketIsFirst(b) ? 1 : 0) << " last  " << (bucketIsLast(b) ? 1 : 0) << "\n";
  }
}

}  // namespace QORRti

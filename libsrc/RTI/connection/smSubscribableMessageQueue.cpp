#include "smSubscribableMessageQueue.h"

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>
#include <linux/futex.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>

using QORRti::DtDebug;
using QORRti::DtInfo;
using QORRti::DtVerbose;
using QORRti::DtWarn;

namespace {

static_assert(sizeof(pthread_mutex_t) <= 40, "a shared mutex fits its 40 bytes");
static_assert(sizeof(pthread_cond_t) <= 48, "a shared condition fits its 48 bytes");
static_assert(sizeof(pthread_rwlock_t) <= 56, "the write lock fits its 56 bytes");

// How long a writer waits for the write lock before it gives up the write; a holder that stays the same, alive,
// for all of it is stopped or a damaged word.
constexpr double theWriteLockWait = 5.0;

// A line that is written next (a read count lowered, a bucket filled) is asked for with the intent to write:
// it then comes over once, held alone, instead of shared first and taken over again by the locked step or the
// store (without -mprfchw the compiler's write prefetch is a plain read prefetch). Processors without the
// instruction get the read prefetch.
bool hasWritePrefetch() {
  unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;
#if defined(__x86_64__)
  __asm__("cpuid" : "=a"(eax), "=b"(ebx), "=c"(ecx), "=d"(edx) : "a"(0x80000000u), "c"(0u));
  if (eax < 0x80000001u) return false;
  __asm__("cpuid" : "=a"(eax), "=b"(ebx), "=c"(ecx), "=d"(edx) : "a"(0x80000001u), "c"(0u));
  return (ecx & (1u << 8)) != 0;
#else
  return false;
#endif
}

bool const theWritePrefetch = hasWritePrefetch();

inline void prefetchForWrite(void const* line) {
#if defined(__x86_64__)
  if (theWritePrefetch) {
    __asm__ volatile("prefetchw %0" : : "m"(*static_cast<char const*>(line)));
    return;
  }
#endif
  __builtin_prefetch(line, 1, 3);
}

// The two wake-ups (new messages, queue full) are a counter, a waiter count and an armed word in the first words of
// their condition's place, waited on with a futex. A process-shared condition variable is not used: a waiter killed
// inside its wait leaves it in a state in which every later broadcast of the host's writers can block for good.
struct DtWakeWords {
  std::uint32_t sequence;
  std::uint32_t waiters;
  std::uint32_t armed;
};
static_assert(sizeof(DtWakeWords) <= 48, "the wake words fit the condition's place");

// A writer touches the words only when somebody waits: the fence orders its back (stored before) against the
// waiter count and the armed word, as the waiter's count and arming (before its look at the queue) are ordered
// against the back it reads. So either the writer sees the waiter or the waiter sees the message, and an idle queue
// costs a writer no shared line and no locked step per message. A waiter arms the word before every sleep; the
// first writer to find it armed disarms it and makes the one wake-up call for all the sleepers, so that the writes
// that follow until they have run make none (a woken reader takes a while to run, and each of those calls would
// cost its writer a system call). Returns whether it made the call.
bool wakeAll(void* place, bool always = false) {
  auto* words = static_cast<DtWakeWords*>(place);
  __atomic_thread_fence(__ATOMIC_SEQ_CST);
  if (!always) {
    if (__atomic_load_n(&words->waiters, __ATOMIC_RELAXED) == 0 ||
        __atomic_load_n(&words->armed, __ATOMIC_RELAXED) == 0)
      return false;
    if (__atomic_exchange_n(&words->armed, 0, __ATOMIC_SEQ_CST) == 0) return false;
  }
  __atomic_add_fetch(&words->sequence, 1, __ATOMIC_SEQ_CST);
  ::syscall(SYS_futex, &words->sequence, FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0);
  return true;
}

// The room wake-up: a counter and an armed word. A waiting writer arms it before its look at the queue; the first
// reader to find it armed and ready() holding disarms it and makes the one wake-up call, and those that free more
// buckets before the writer runs find it disarmed: one call per wait, not one per reader and message. A writer
// that arms it again after that looks at ready() before it sleeps, so no wake-up is lost.
struct DtRoomWords {
  std::uint32_t sequence;
  std::uint32_t unused;
  std::uint32_t armed;
};
static_assert(sizeof(DtRoomWords) <= 40, "the room words fit the mutex's place");

template <typename Ready>
void wakeRoom(void* place, Ready ready) {
  auto* words = static_cast<DtRoomWords*>(place);
  __atomic_thread_fence(__ATOMIC_SEQ_CST);
  if (__atomic_load_n(&words->armed, __ATOMIC_RELAXED) == 0 || !ready()) return;
  if (__atomic_exchange_n(&words->armed, 0, __ATOMIC_SEQ_CST) == 0) return;
  __atomic_add_fetch(&words->sequence, 1, __ATOMIC_SEQ_CST);
  ::syscall(SYS_futex, &words->sequence, FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0);
}

// How long a reader looks for an answer awake before its wait sleeps.
constexpr double theSpinSeconds = 30e-6;

// 0 when woken or ready() held after arming, 1 when the time ran out. With spin > 0 the counter is watched that
// long before the wait sleeps.
template <typename Ready>
int waitRoom(void* place, Ready ready, double seconds, double spin = 0.0) {
  auto* words = static_cast<DtRoomWords*>(place);
  timespec limit{static_cast<time_t>(seconds),
                 static_cast<long>((seconds - static_cast<double>(static_cast<time_t>(seconds))) * 1e9)};
  __atomic_store_n(&words->armed, 1, __ATOMIC_SEQ_CST);
  std::uint32_t const seen = __atomic_load_n(&words->sequence, __ATOMIC_SEQ_CST);
  if (ready()) return 0;
  if (spin > 0) {
    auto const until = std::chrono::steady_clock::now() + std::chrono::duration<double>(std::min(seconds, spin));
    for (int stretch = 0; stretch < 256; ++stretch) {
      for (int look = 0; look < 32; ++look) {
        if (__atomic_load_n(&words->sequence, __ATOMIC_ACQUIRE) != seen) return 0;
        __builtin_ia32_pause();
      }
      if (std::chrono::steady_clock::now() >= until) break;
    }
  }
  long const result = ::syscall(SYS_futex, &words->sequence, FUTEX_WAIT, seen, &limit, nullptr, 0);
  return result != 0 && errno == ETIMEDOUT ? 1 : 0;
}

// 0 when woken, when the sequence moved on or when ready() held after the waiter was counted; 1 when the time ran
// out.
template <typename Ready>
int waitForWake(void* place, Ready ready, double seconds) {
  auto* words = static_cast<DtWakeWords*>(place);
  timespec limit{static_cast<time_t>(seconds),
                 static_cast<long>((seconds - static_cast<double>(static_cast<time_t>(seconds))) * 1e9)};
  __atomic_add_fetch(&words->waiters, 1, __ATOMIC_SEQ_CST);
  __atomic_store_n(&words->armed, 1, __ATOMIC_SEQ_CST);
  std::uint32_t const seen = __atomic_load_n(&words->sequence, __ATOMIC_SEQ_CST);
  long result = 0;
  int error = 0;
  if (!ready()) {
    result = ::syscall(SYS_futex, &words->sequence, FUTEX_WAIT, seen, &limit, nullptr, 0);
    error = errno;
  }
  std::uint32_t waiting = __atomic_load_n(&words->waiters, __ATOMIC_SEQ_CST);
  // A count and an arming that a killed waiter left behind cost one wake-up call; the count never goes below 0.
  while (waiting != 0 && !__atomic_compare_exchange_n(&words->waiters, &waiting, waiting - 1, false, __ATOMIC_SEQ_CST,
                                                      __ATOMIC_SEQ_CST)) {
  }
  return result != 0 && error == ETIMEDOUT ? 1 : 0;
}

std::string secondsText(double seconds) {
  std::ostringstream text;
  text << seconds << " s";
  return text.str();
}

std::uint64_t layoutBytes(std::uint64_t buckets, unsigned int payload) {
  return buckets * DtRtiSubscribableMessageQueue::bucketStride(payload) + DtRtiSubscribableMessageQueue::theHeaderSize;
}

std::string hexText(std::uint32_t value) {
  std::ostringstream text;
  text << "0x" << std::hex << std::uppercase << value;
  return text.str();
}

// The destination a first bucket's header names: its address words, read as IPv6 when its flag says so.
QORRti::DtInetAddr destinationOf(bool v6, std::uint64_t high, std::uint64_t low) {
  return QORRti::DtInetAddr(QORRti::DtU128(high, low),
                            v6 ? QORRti::DtInetUtils::DtInetAddrIPv6 : QORRti::DtInetUtils::DtInetAddrIPv4,
                            v6 ? 128 : 32);
}

}  // namespace

DtRtiSubscribableMessageQueue::DtRtiSubscribableMessageQueue(QORRti::DtString const& name)
    : QORRti::DtSmSubscribableMessageQueue__rti__(name),
      myMaxSubscribers(theMaxSubscribers),
      myStallTimeout(1),
      myWriteLockWait(theWriteLockWait) {
  if (poolBytes() < theHeaderSize) {
    throw QORRti::DtException(
        "DtException: DtRtiSubscribableMessageQueue: the shared memory pool is too small for "
        "the queue header",
        __PRETTY_FUNCTION__, "smSubscribableMessageQueue", __LINE__);
  }
  mySegmentBytes = poolBytes();
  myBase = poolAddress();
  myClock.init();
  refuseOtherLayout();
}

void DtRtiSubscribableMessageQueue::refuseOtherLayout() const {
  // A queue that another build set up keeps its words elsewhere: read or written with this layout it would be
  // corrupted for every process on it. A queue not yet set up (its manager is making it) is left to the subscription,
  // which waits for the ready state.
  std::uint32_t const state = word(theStateOffset);
  std::uint32_t const layout = word(theLayoutOffset);
  bool const otherReady = state == theReadyState || (state == theLayoutReadyWord && layout != theLayoutWord);
  if (!otherReady) return;
  std::string const text = "DtException: The shared memory queue " + std::string(queueName().c_str()) +
                           " was set up by a program of another build (state word " + hexText(state) +
                           ", layout word " + hexText(layout) + "; this program's layout is " + hexText(theLayoutWord) +
                           "): it is not used. Every LRC, dorazad and queue manager on a host's queue must come from "
                           "one build; end the others or give this one another RTI_sharedMemoryName.";
  DtWarn << text.substr(std::strlen("DtException: ")) << std::endl;
  throw QORRti::DtException(text.c_str(), __PRETTY_FUNCTION__, "smSubscribableMessageQueue", __LINE__);
}

DtRtiSubscribableMessageQueue::~DtRtiSubscribableMessageQueue() {
  myStalled.clear();
  if (subscriberId() >= 0 && isSubscribed(static_cast<unsigned int>(subscriberId()))) {
    try {
      unsubscribeSelf();
    } catch (...) {
      // Leaving must not throw out of a destructor.
    }
  }
  forgetSubscriberId();
  myWriteLock.reset();
}

unsigned int DtRtiSubscribableMessageQueue::poolSize(unsigned int buckets, unsigned int payload) {
  if (buckets == 0 || payload == 0 || payload > thePayloadMask) {
    DtWarn << "Invalid shared memory queue: " << buckets << " buckets of " << payload
           << " bytes (both must be above 0, the payload below 16 MiB)" << std::endl;
    return 0;
  }
  std::uint64_t const bytes = layoutBytes(buckets, payload);
  if (bytes > 0xFFFFFFFFu) {
    DtWarn << "Invalid shared memory queue size: " << buckets << " buckets of " << payload << " bytes do not fit 4 GiB"
           << std::endl;
    return 0;
  }
  return static_cast<unsigned int>(bytes);
}

unsigned int DtRtiSubscribableMessageQueue::queueState() const {
  std::uint32_t const state = word(theStateOffset);
  // Only this layout's ready word means ready; the earlier layout's ready state reads as a state of its own.
  if (state == theLayoutReadyWord) return word(theLayoutOffset) == theLayoutWord ? theReadyState : theOtherLayoutState;
  return state == theReadyState ? theOtherLayoutState : state;
}

void DtRtiSubscribableMessageQueue::setState(unsigned int state) {
  if (state == theReadyState) setWord(theLayoutOffset, theLayoutWord);
  // The layout word is in place before a reader can see the ready state.
  __atomic_store_n(reinterpret_cast<std::uint32_t*>(myBase + theStateOffset),
                   state == theReadyState ? theLayoutReadyWord : state, __ATOMIC_RELEASE);
}

unsigned int DtRtiSubscribableMessageQueue::payloadSize() const { return word(thePayloadOffset) & thePayloadMask; }

unsigned int DtRtiSubscribableMessageQueue::numberOfBuckets() const {
  std::uint32_t const n = word(theBucketCountOffset);
  std::uint32_t const payload = payloadSize();
  if (n == 0 || payload == 0 || layoutBytes(n, payload) > mySegmentBytes) return 0;
  return n;
}

bool DtRtiSubscribableMessageQueue::queueIsReliable() const {
  return (word(thePayloadOffset) & theReliableModeBit) != 0;
}

void DtRtiSubscribableMessageQueue::setEnqueueMode(unsigned int mode) {
  DtVerbose << "Subscriber " << subscriberId()
            << (mode == 1 ? " Setting reliable delivery on " : " Setting best-effort delivery on ") << queueName()
            << std::endl;
  std::uint32_t w = word(thePayloadOffset);
  w = (mode & 1) != 0 ? (w | theReliableModeBit) : (w & ~theReliableModeBit);
  setWord(thePayloadOffset, w);
}

unsigned int DtRtiSubscribableMessageQueue::subscriberCount() const { return word(theSubscriberCountOffset); }

unsigned int DtRtiSubscribableMessageQueue::setSubscriberCount(unsigned int count) {
  if (count < theMaxSubscribers) setWord(theSubscriberCountOffset, count);
  return subscriberCount();
}

unsigned int DtRtiSubscribableMessageQueue::incrementSubscriberCount() {
  std::uint32_t const count = subscriberCount();
  if (count < theMaxSubscribers - 1) setWord(theSubscriberCountOffset, count + 1);
  return subscriberCount();
}

unsigned int DtRtiSubscribableMessageQueue::decrementSubscriberCount() {
  std::uint32_t const count = subscriberCount();
  if (count > 0) setWord(theSubscriberCountOffset, count - 1);
  return subscriberCount();
}

unsigned int DtRtiSubscribableMessageQueue::queueFront(unsigned int id) const {
  return id < theMaxSubscribers ? word(frontOffset(id)) : 0;
}

unsigned int DtRtiSubscribableMessageQueue::updateFront(unsigned int id, unsigned int bucket) {
  if (id < theMaxSubscribers) setWord(frontOffset(id), bucket);
  if (static_cast<int>(id) == subscriberId()) myReadableAt = 0xFFFFFFFFu;
  return nextBucket(bucket);
}

void DtRtiSubscribableMessageQueue::setSubscribed(unsigned int id, unsigned int flag) {
  if (id < theMaxSubscribers) setWord(subscribedOffset(id), flag);
}

unsigned int DtRtiSubscribableMessageQueue::queueBack() const { return word(theBackOffset); }
unsigned int DtRtiSubscribableMessageQueue::queueBackstop() const { return word(theBackstopOffset); }
unsigned int DtRtiSubscribableMessageQueue::updateBack(unsigned int bucket) {
  setWord(theBackOffset, bucket);
  return nextBucket(bucket);
}
unsigned int DtRtiSubscribableMessageQueue::updateBackstop(unsigned int bucket) {
  setWord(theBackstopOffset, bucket);
  return nextBucket(bucket);
}

void* DtRtiSubscribableMessageQueue::rdWrLock() const { return myBase + theRdWrLockOffset; }
void* DtRtiSubscribableMessageQueue::orcMutex() const { return myBase + theOrcMutexOffset; }
void* DtRtiSubscribableMessageQueue::newMessageCond() const { return myBase + theNewMessageCondOffset; }
void* DtRtiSubscribableMessageQueue::newMessageCondMutex() const { return myBase + theNewMessageMutexOffset; }
void* DtRtiSubscribableMessageQueue::queueFullCond() const { return myBase + theQueueFullCondOffset; }
void* DtRtiSubscribableMessageQueue::queueFullCondMutex() const { return myBase + theQueueFullMutexOffset; }

// Buckets.

std::uint32_t* DtRtiSubscribableMessageQueue::bucketHeader(unsigned int bucket) const {
  unsigned int const n = numberOfBuckets();
  if (bucket >= n) return nullptr;
  std::uint64_t const offset = theHeaderSize + static_cast<std::uint64_t>(bucket) * bucketStride(payloadSize());
  return reinterpret_cast<std::uint32_t*>(myBase + offset);
}

char* DtRtiSubscribableMessageQueue::payloadInBucket(unsigned int bucket) const {
  std::uint32_t* h = bucketHeader(bucket);
  return h ? reinterpret_cast<char*>(h) + theBucketHeaderSize : nullptr;
}

void DtRtiSubscribableMessageQueue::setBucketBits(unsigned int bucket, std::uint32_t mask, bool on) {
  if (std::uint32_t* h = bucketHeader(bucket)) h[3] = on ? (h[3] | mask) : (h[3] & ~mask);
}

unsigned int DtRtiSubscribableMessageQueue::bucketPriority(unsigned int bucket) const {
  std::uint32_t const* h = bucketHeader(bucket);
  return h ? (h[3] & thePriorityMask) >> 24 : 0;
}
bool DtRtiSubscribableMessageQueue::bucketIsReliable(unsigned int bucket) const {
  std::uint32_t const* h = bucketHeader(bucket);
  return h && (h[3] & theReliableBit) != 0;
}
bool DtRtiSubscribableMessageQueue::bucketIsBestEffort(unsigned int bucket) const {
  std::uint32_t const* h = bucketHeader(bucket);
  return h && (h[3] & theBestEffortBit) != 0;
}
void DtRtiSubscribableMessageQueue::setPriority(unsigned int bucket, unsigned int priority) {
  if (std::uint32_t* h = bucketHeader(bucket)) h[3] = (h[3] & ~thePriorityMask) | ((priority & 7u) << 24);
}
void DtRtiSubscribableMessageQueue::setReliable(unsigned int bucket, bool on) {
  setBucketBits(bucket, theReliableBit, on);
}
void DtRtiSubscribableMessageQueue::setBestEffort(unsigned int bucket, bool on) {
  setBucketBits(bucket, theBestEffortBit, on);
}

QORRti::DtInetAddr DtRtiSubscribableMessageQueue::bucketDestinationAddr(unsigned int bucket) const {
  std::uint32_t const* h = bucketHeader(bucket);
  if (!h) return QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4);
  std::uint64_t high, low;
  std::memcpy(&high, h + 4, sizeof high);
  std::memcpy(&low, h + 6, sizeof low);
  return destinationOf((h[3] & theIpv6Bit) != 0, high, low);
}

void DtRtiSubscribableMessageQueue::setDestinationAddr(unsigned int bucket, QORRti::DtInetAddr const& address) {
  std::uint32_t* h = bucketHeader(bucket);
  if (!h) return;
  QORRti::DtU128 const value = address.toU128();
  std::uint64_t const high = value.myHigh, low = value.myLow;
  std::memcpy(h + 4, &high, sizeof high);
  std::memcpy(h + 6, &low, sizeof low);
  setBucketBits(bucket, theIpv6Bit, address.isIPv6());
}

void DtRtiSubscribableMessageQueue::decrementOutstandingReadCount(unsigned int bucket) {
  std::uint32_t* h = bucketHeader(bucket);
  if (!h) return;
  // An atomic step in place of the read-count mutex: every reader of every message takes it, and a shared mutex
  // between the host's readers and writers would make each message cost them a futex call (issues 62 and 100 ask
  // shared memory to be well ahead of the network). Never below 0.
  std::uint32_t count = __atomic_load_n(&h[2], __ATOMIC_ACQUIRE);
  while (count != 0 &&
         !__atomic_compare_exchange_n(&h[2], &count, count - 1, false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE)) {
  }
  if (count == 1) updateBackstop(bucket);
}

// Locks.

void DtRtiSubscribableMessageQueue::lockForWrite() {
  myWriteLockHeld = false;
  if (!myWriteLock || damaged()) return;
  using Result = QORRti::DtShmOwnerLock__rti__::Result;
  std::uint32_t const holder = myWriteLock->holder();
  switch (myWriteLock->lock(myWriteLockWait)) {
    case Result::theTaken:
      myWriteLockHeld = true;
      break;
    case Result::theTakenOver:
      DtWarn << "Subscriber " << subscriberId() << " took over the write lock of " << queueName() << " from thread "
             << holder << ", which no longer exists" << std::endl;
      myWriteLockHeld = true;
      break;
    case Result::theBusy:
      if (myLockReports.allow()) {
        DtWarn << "Subscriber " << subscriberId() << " could not take the write lock of " << queueName() << " within "
               << myWriteLockWait << " s: the host's other writers held it all the time" << myLockReports.heldBack()
               << std::endl;
      }
      break;
    case Result::theTimedOut:
      reportDamage("its write lock has been held by thread " + std::to_string(myWriteLock->holder()) + " for " +
                   secondsText(myWriteLockWait));
      break;
    case Result::theNamesCaller:
      reportDamage("its write lock names this thread, which does not hold it");
      break;
  }
}

void DtRtiSubscribableMessageQueue::unlockForWrite() {
  if (myWriteLock && myWriteLockHeld && !myWriteLock->unlock())
    reportDamage("its write lock was overwritten while this process held it");
  myWriteLockHeld = false;
}

void DtRtiSubscribableMessageQueue::makeWrappers() {
  if (!myWriteLock) {
    myWriteLock = std::make_unique<QORRti::DtShmOwnerLock__rti__>(static_cast<std::uint32_t*>(rdWrLock()));
  }
}

void DtRtiSubscribableMessageQueue::initSyncVars() {
  DtVerbose << "Subscriber " << subscriberId() << " initializing synchronization variables in " << queueName()
            << std::endl;
  makeWrappers();
  // The places of the locks and conditions hold plain words: no process follows anything in them.
  std::memset(static_cast<char*>(rdWrLock()), 0, theSubscriberLinesOffset - theRdWrLockOffset);
  myWriteLock->init();
}

void DtRtiSubscribableMessageQueue::clearSyncVars() {
  DtVerbose << "Subscriber " << subscriberId() << " destroying synchronization variables in " << queueName()
            << std::endl;
  // Waiters still asleep are woken: the queue they wait on is going.
  wakeAll(newMessageCond(), true);
  wakeAll(queueFullCond(), true);
  wakeRoom(roomWake(), [] { return true; });
  wakeRoom(managerWake(), [] { return true; });
}

void DtRtiSubscribableMessageQueue::reportDamage(std::string const& what) {
  if (myDamageClaimed.exchange(true, std::memory_order_acq_rel)) return;
  myDamage = what;
  myDamaged.store(true, std::memory_order_release);
  DtWarn << "The shared memory queue " << queueName() << " is damaged (" << what << "): subscriber " << subscriberId()
         << " stops using it" << std::endl;
  // Whoever waits in this process on the queue learns of it at once.
  wakeAll(newMessageCond(), true);
  wakeAll(queueFullCond(), true);
  wakeRoom(roomWake(), [] { return true; });
  wakeRoom(managerWake(), [] { return true; });
}

// Subscriptions.

bool DtRtiSubscribableMessageQueue::subscribe(unsigned int id) {
  makeWrappers();
  myReadableAt = 0xFFFFFFFFu;
  bool const result = QORRti::DtSmSubscribableMessageQueue__rti__::subscribe(id);
  // The layout of a ready queue is the one this process keeps to: a later change is damage.
  myLayoutUses = 0;
  DtLayout layout{};
  if (queueState() == theReadyState && readLayout(layout)) myExpected = layout;
  // The first read looks at the header afresh.
  myLayoutUses = 0;
  return result;
}

void DtRtiSubscribableMessageQueue::releaseReads(unsigned int id) {
  unsigned int const n = numberOfBuckets();
  unsigned int front = queueFront(id);
  unsigned int const back = queueBack();
  if (front >= n || back >= n) return;
  for (unsigned int i = 0; i < n && front != back; ++i) {
    front = nextBucket(front);
    decrementOutstandingReadCount(front);
  }
}

void DtRtiSubscribableMessageQueue::unsubscribe(unsigned int id) {
  if (id >= theMaxSubscribers) return;
  DtVerbose << "Subscriber " << id << " has resigned pool " << queueName() << std::endl;
  if (!isSubscribed(id)) return;
  releaseReads(id);
  setSubscribed(id, 0);
  decrementSubscriberCount();
  // The reads it owed are done with: a writer waiting for room may have it now.
  wakeRoom(roomWake(), [this] { return halfFree(); });
}

int DtRtiSubscribableMessageQueue::assignSubscriberId() {
  std::uint32_t const pid = static_cast<std::uint32_t>(::getpid());
  std::uint32_t const space = ownPidNamespace();
  lockForWrite();
  // An id whose holder was dropped (or died) still names it until the queue manager has told the federation:
  // such ids are taken only when no other is free.
  unsigned int chosen = 0;
  for (unsigned int pass = 0; pass < 2 && chosen == 0; ++pass) {
    for (unsigned int id = theMaxSubscribers - 1; id >= 1; --id) {
      if (isSubscribed(id) || (pass == 0 && word(ownerPidOffset(id)) != 0)) continue;
      chosen = id;
      break;
    }
  }
  if (chosen != 0) {
    setSubscribed(chosen, 1);
    incrementSubscriberCount();
    // Under the same lock as the count: every message written from here on counts this subscriber, and none
    // written before does.
    updateFront(chosen, queueBack());
    setWord(ownerPidOffset(chosen), pid);
    setWord(ownerNamespaceOffset(chosen), space);
    setWord(ownerConnectionOffset(chosen), 0);
  }
  unlockForWrite();
  if (chosen == 0) {
    DtWarn << "WARNING: Attempt to subscribe to queue " << queueName() << " failed: No more subscriptions allowed"
           << std::endl;
    return -1;
  }
  return static_cast<int>(chosen);
}

DtRtiSubscribableMessageQueue::DtSubscriberOwner DtRtiSubscribableMessageQueue::owner(unsigned int id) const {
  if (id >= theMaxSubscribers) return DtSubscriberOwner{0, 0, 0};
  return DtSubscriberOwner{word(ownerPidOffset(id)), word(ownerNamespaceOffset(id)), word(ownerConnectionOffset(id))};
}

void DtRtiSubscribableMessageQueue::clearOwner(unsigned int id) {
  if (id >= theMaxSubscribers) return;
  setWord(ownerConnectionOffset(id), 0);
  setWord(ownerNamespaceOffset(id), 0);
  setWord(ownerPidOffset(id), 0);
}

void DtRtiSubscribableMessageQueue::setOwnConnection(std::uint32_t connection) {
  int const own = subscriberId();
  if (own > 0 && static_cast<unsigned int>(own) < theMaxSubscribers) setWord(ownerConnectionOffset(own), connection);
}

std::uint32_t DtRtiSubscribableMessageQueue::ownPidNamespace() {
  struct stat info {};
  if (::stat("/proc/self/ns/pid", &info) != 0) return 0;
  return static_cast<std::uint32_t>(info.st_ino);
}

void DtRtiSubscribableMessageQueue::unsubscribeSelf() {
  int const own = subscriberId();
  if (own < 0) return;
  unsigned int const id = static_cast<unsigned int>(own);
  lockForWrite();
  // A process dropped from the queue may find its id given to another since: that one stays.
  std::uint32_t const holder = word(ownerPidOffset(id));
  if (holder == 0 || holder == static_cast<std::uint32_t>(::getpid())) {
    // Left by itself: nobody has to be told of it.
    if (isSubscribed(id)) clearOwner(id);
    unsubscribe(id);
  }
  unlockForWrite();
  forgetSubscriberId();
  myReadableAt = 0xFFFFFFFFu;
  myAhead.clear();
  myAheadHead = 0;
  myAheadKept.store(false, std::memory_order_release);
}

// Writing.

bool DtRtiSubscribableMessageQueue::sendMessage(void const* data, unsigned int length) {
  return sendMessage(data, length, 0, QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4));
}

bool DtRtiSubscribableMessageQueue::sendMessage(void const* data, unsigned int length, unsigned int flags,
                                                QORRti::DtInetAddr const& destination) {
  DtOutgoing const one{data, length, flags, &destination};
  return sendMessages(&one, 1) == 1;
}

unsigned int DtRtiSubscribableMessageQueue::sendMessages(DtOutgoing const* messages, unsigned int count) {
  int const own = subscriberId();
  if (own < 0 || !isSubscribed(static_cast<unsigned int>(own))) {
    throw QORRti::DtException((QORRti::DtString("DtException: Cannot send, subscriber ") + std::to_string(own).c_str() +
                               " is no longer subscribed to " + queueName().c_str())
                                  .c_str(),
                              __PRETTY_FUNCTION__, "smSubscribableMessageQueue", 258);
  }
  unsigned int done = 0;
  while (done < count && messages[done].length == 0) ++done;
  if (done == count) return count;
  if (damaged()) return done;
  lockForWrite();
  if (!myWriteLockHeld && myWriteLock) return done;
  DtLayout layout{};
  if (!readLayout(layout)) {
    unlockForWrite();
    reportDamage("its header announces buckets the segment does not hold");
    return done;
  }
  unsigned int const back = word(theBackOffset);
  unsigned int const backstop = word(theBackstopOffset);
  if (back >= layout.buckets || backstop >= layout.buckets || subscriberCount() >= theMaxSubscribers) {
    unlockForWrite();
    reportDamage("back " + std::to_string(back) + ", backstop " + std::to_string(backstop) + ", " +
                 std::to_string(subscriberCount()) + " subscribers, " + std::to_string(layout.buckets) + " buckets");
    return done;
  }
  unsigned int const me = static_cast<unsigned int>(own);
  // What this process still owes is read first, so that it is never the reader the ring waits for.
  bool const caughtUp = myReadAheadOnWrite && readAhead(layout, me, back, messages[done].length);
  publishBackstop();
  std::uint32_t const readers = subscriberCount();
  // One look at the lock, the layout and the reads owed serves the whole batch; the back is told once, after its
  // last message, so the readers' lines move once per batch.
  unsigned int position = back;
  // The own front while this process keeps in step with its own messages (it read everything before them).
  unsigned int ownFront = caughtUp ? back : 0xFFFFFFFFu;
  bool written = false;
  bool anonymous = false;
  // The buckets after the back up to the backstop are free: those a few ahead of the next write are asked for while
  // this one is written, so that their transfer from the readers that freed them overlaps it. Buckets still owed
  // are never asked for (that would take them from the readers reading them).
  unsigned int const n = layout.buckets;
  unsigned int const room = backstop == back ? n - 1 : (backstop > back ? backstop - back : backstop + n - back);
  constexpr unsigned int theWriteAhead = 4;
  for (; done < count; ++done) {
    DtOutgoing const& out = messages[done];
    if (out.length == 0) continue;
    if (!out.data || !out.destination) break;
    unsigned int const ahead = (position >= back ? position - back : position + n - back) + theWriteAhead;
    if (ahead <= room) {
      char* line = reinterpret_cast<char*>(bucketIn(layout, (position + theWriteAhead) % n));
      for (std::uint64_t at = 0; at < layout.stride; at += theCacheLine) prefetchForWrite(line + at);
    }
    if (!writeLocked(layout, me, readers, out, ownFront, position)) break;
    written = true;
    auto const* bytes = static_cast<unsigned char const*>(out.data);
    if (out.length < theFederateHandleOffset + 2 ||
        (bytes[theFederateHandleOffset] | bytes[theFederateHandleOffset + 1]) == 0)
      anonymous = true;
  }
  if (written) {
    __atomic_store_n(reinterpret_cast<std::uint32_t*>(myBase + theBackOffset), position, __ATOMIC_RELEASE);
    // The front passes the back only once the back is told.
    if (caughtUp && ownFront != back) {
      storeFront(me, ownFront);
      myKnownBack = position;
    }
  }
  publishBackstop();
  unlockForWrite();
  if (!written) return done;
  if (wakeAll(newMessageCond())) ++myNewMessageWakeCalls;
  if (me != 0) wakeRoom(managerWake(), [&] { return anonymous || managerHalfBehind(position); });
  // The buckets the next write fills were last touched by their readers: asking for them now lets their transfer
  // overlap this process's work until then instead of holding up the next write's stores.
  char* next = reinterpret_cast<char*>(bucketIn(layout, after(layout, position)));
  for (std::uint64_t line = 0; line < layout.stride; line += 64) prefetchForWrite(next + line);
  return done;
}

bool DtRtiSubscribableMessageQueue::writeLocked(DtLayout const& layout, unsigned int me, std::uint32_t readers,
                                                DtOutgoing const& out, unsigned int& ownFront, unsigned int& back) {
  unsigned int const n = layout.buckets;
  unsigned int const payload = layout.payload;
  unsigned int const length = out.length;
  std::uint64_t const required = (static_cast<std::uint64_t>(length) + payload - 1) / payload;
  // One bucket stays free: a ring filled all the way round would look empty.
  if (required >= n || length > theLengthMask) {
    DtWarn << "Subscriber " << me << " cannot send a message of " << length << " bytes to " << queueName()
           << ": it needs more than the " << n - 1 << " buckets of " << payload << " bytes the queue can hold"
           << std::endl;
    return false;
  }
  unsigned int position = back;
  for (std::uint64_t i = 0; i < required; ++i) {
    position = after(layout, position);
    // A reader moves the backstop only after its count of a bucket reached zero: a writer that comes in between
    // finds the backstop behind the free room and would pass it. So every bucket is checked against the reads
    // still owed on the one after it, whose readers would take the filled ring for an empty one (at the backstop
    // this is the stall check of the bucket after it).
    std::uint32_t const owed = __atomic_load_n(&bucketIn(layout, after(layout, position))[2], __ATOMIC_ACQUIRE);
    if (owed == 0) continue;
    bool const recently = stallRecentlyRefused(position);
    if (recently || !stalledSubscribers(position, owed)) {
      // Only a look at the subscribers starts the interval: refusals without one must not put the next look off.
      if (!recently) {
        myRefusedPosition = position;
        myRefusedAt = myStallLookAt = coarseNow();
      }
      return false;
    }
  }
  myRefusedPosition = 0xFFFFFFFFu;
  char const* bytes = static_cast<char const*>(out.data);
  QORRti::DtInetAddr const& destination = *out.destination;
  unsigned int const flags = out.flags;
  std::uint32_t const sequence = takeSequenceNumber();
  QORRti::DtU128 const address = destination.toU128();
  std::uint64_t const high = address.myHigh, low = address.myLow;
  std::uint32_t const common = ((flags & theFlagPriority) << 24) | ((flags & theFlagReliable) ? theReliableBit : 0) |
                               ((flags & theFlagBestEffort) ? theBestEffortBit : 0) |
                               (destination.isIPv6() ? theIpv6Bit : 0);
  // Everything before this message has been read: this process reads its own message at once, from its bytes,
  // and its read is counted as done in the buckets it writes (no later decrement of its own). Within a batch the
  // own front follows each message written, so this holds for every message of it.
  std::uint32_t const firstBits = length | common | theFirstBit | (required == 1 ? theLastBit : 0);
  bool const inStep = ownFront == back;
  bool const skipped = inStep && skipsHeader(std::array<std::uint32_t, 4>{me, sequence, readers, firstBits}.data(),
                                             defaultReadBehavior(), me);
  bool const consumed =
      inStep && readers != 0 && (skipped || readAheadBytes() + sizeof(DtAheadRecord) + length <= theReadAheadLimit);
  unsigned int offset = 0;
  position = back;
  for (std::uint64_t i = 0; i < required; ++i) {
    position = after(layout, position);
    std::uint32_t* h = bucketIn(layout, position);
    unsigned int const chunk = std::min(payload, length - offset);
    std::memcpy(h + theBucketHeaderSize / 4, bytes + offset, chunk);
    h[0] = me;
    h[1] = sequence;
    h[2] = consumed ? readers - 1 : readers;
    h[3] = (i == 0 ? length : chunk) | common | (i == 0 ? theFirstBit : 0) | (i + 1 == required ? theLastBit : 0);
    std::memcpy(h + 4, &high, sizeof high);
    std::memcpy(h + 6, &low, sizeof low);
    offset += chunk;
  }
  if (consumed) {
    if (!skipped) {
      std::size_t const record = myAhead.size();
      myAhead.resize(record + sizeof(DtAheadRecord) + ((static_cast<std::size_t>(length) + 7) & ~std::size_t(7)));
      DtAheadRecord const kept{length, me, sequence, firstBits & ~theLengthMask, high, low};
      std::memcpy(myAhead.data() + record, &kept, sizeof kept);
      std::memcpy(myAhead.data() + record + sizeof kept, bytes, length);
      myAheadKept.store(true, std::memory_order_release);
    }
    ownFront = position;
    if (readers == 1) {
      // This process was the only reader: the buckets are free at once.
      myFreed = position;
      ++myFreedSince;
    }
  }
  back = position;
  return true;
}

bool DtRtiSubscribableMessageQueue::stallRecentlyRefused(unsigned int position) {
  // Long enough for a spinning writer to leave the subscribers' lines alone, short against the stall timeout.
  constexpr double theRecheckInterval = 0.002;
  double const now = coarseNow();
  if (position == myRefusedPosition && now - myRefusedAt < theRecheckInterval) return true;
  // In reliable mode a look resolves a stall only once it has lasted the stall timeout (seconds): one look per
  // interval, whatever the position, finds it as well, while a reader that keeps the ring full (it reads, only more
  // slowly than this process writes) costs every refused write a look otherwise.
  return queueIsReliable() && now - myStallLookAt < theRecheckInterval;
}

bool DtRtiSubscribableMessageQueue::stalledSubscribers(unsigned int bucket, unsigned int count) {
  unsigned int found = 0, resolved = 0, seen = 0;
  unsigned int const subscribers = subscriberCount();
  auto look = [&](unsigned int id) {
    if (!isSubscribed(id)) return;
    ++seen;
    if (queueFront(id) != bucket) return;
    ++found;
    if (handleStall(bucket, id)) ++resolved;
  };
  look(0);
  // Ids are given out from the top: the slots below are looked at only while the reads owed are not all found and
  // not every subscriber has been seen (a reader between moving its front and freeing what it read, or a count
  // that does not add up, which the count of reads no subscriber holds below deals with).
  for (unsigned int id = theMaxSubscribers - 1; id >= 1 && found < count && seen < subscribers; --id) look(id);
  if (found < count && resolved == found) {
    DtLayout layout{};
    if (!readLayout(layout)) return false;
    return clearUnheldReads(layout, after(layout, bucket));
  }
  return resolved == count;
}

std::vector<std::uint32_t> DtRtiSubscribableMessageQueue::heldReads(DtLayout const& layout) const {
  // Each subscriber owes the buckets after its front up to the back: one step up at the first, down after the
  // back, summed round the ring.
  std::vector<std::int64_t> steps(layout.buckets + 1, 0);
  unsigned int const back = word(theBackOffset);
  std::int64_t wrapped = 0;
  for (unsigned int id = 0; id < theMaxSubscribers; ++id) {
    if (!isSubscribed(id)) continue;
    unsigned int const front = queueFront(id);
    if (front >= layout.buckets || front == back) continue;
    unsigned int const first = after(layout, front);
    ++steps[first];
    --steps[back + 1];
    if (first > back) ++wrapped;
  }
  std::vector<std::uint32_t> held(layout.buckets, 0);
  std::int64_t running = wrapped;
  for (unsigned int b = 0; b < layout.buckets; ++b) {
    running += steps[b];
    held[b] = static_cast<std::uint32_t>(running < 0 ? 0 : running);
  }
  return held;
}

bool DtRtiSubscribableMessageQueue::clearUnheldReads(DtLayout const& layout, unsigned int bucket) {
  // A look that found every count held is not repeated at once: a reader between moving its front and freeing the
  // buckets owes them for microseconds, and each look walks every subscriber and bucket.
  constexpr double theUnheldRecheck = 0.01;
  double const now = coarseNow();
  if (myUnheld.empty() && now - myUnheldLookAt < theUnheldRecheck) return false;
  if (!myUnheld.empty()) {
    // The counts noted stay for the stall timeout: a reader between moving its front and freeing what it read
    // owes them for microseconds, a reader killed there for good.
    if (now < myUnheldSince + myStallTimeout) return false;
    std::vector<std::uint32_t> const held = heldReads(layout);
    unsigned long cleared = 0, buckets = 0;
    for (DtStalledSubscriber const& noted : myUnheld) {
      if (noted.bucket >= layout.buckets) continue;
      std::uint32_t* h = bucketIn(layout, noted.bucket);
      if (h[0] != noted.senderId || h[1] != noted.sequence) continue;
      std::uint32_t count = __atomic_load_n(&h[2], __ATOMIC_ACQUIRE);
      while (count > held[noted.bucket] && !__atomic_compare_exchange_n(&h[2], &count, held[noted.bucket], false,
                                                                        __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE)) {
      }
      if (count > held[noted.bucket]) {
        cleared += count - held[noted.bucket];
        ++buckets;
      }
    }
    myUnheld.clear();
    if (cleared != 0) {
      DtWarn << "Subscriber " << subscriberId() << " cleared " << cleared << " outstanding reads on " << buckets
             << " buckets of " << queueName() << " that no subscriber owed" << std::endl;
    }
    if (__atomic_load_n(&bucketIn(layout, bucket)[2], __ATOMIC_ACQUIRE) == 0) return true;
  }
  // Every bucket owing more than its subscribers hold is noted, not only the one in the writer's way: the ring
  // is freed in one wait rather than one per bucket.
  std::vector<std::uint32_t> const held = heldReads(layout);
  for (unsigned int b = 0; b < layout.buckets; ++b) {
    std::uint32_t const* h = bucketIn(layout, b);
    std::uint32_t const count = __atomic_load_n(&h[2], __ATOMIC_ACQUIRE);
    if (count > held[b]) myUnheld.push_back(DtStalledSubscriber{b, count - held[b], h[0], h[1], now});
  }
  myUnheldSince = myUnheldLookAt = now;
  return false;
}

bool DtRtiSubscribableMessageQueue::handleStall(unsigned int bucket, unsigned int subscriber) {
  double const now = coarseNow();
  if (static_cast<int>(subscriber) == subscriberId()) {
    DtVerbose << "Subscriber " << subscriberId() << " detected that it is stalled at bucket " << bucket << " in "
              << queueName() << std::endl;
    return false;
  }
  if (!queueIsReliable()) {
    DtWarn << "Warning, Dropping message from queue " << queueName() << " for subscriber " << subscriber << std::endl;
    unsigned int const next = nextBucket(bucket);
    updateFront(subscriber, next);
    decrementOutstandingReadCount(next);
    return true;
  }
  wakeAll(queueFullCond());
  // The queue manager is never dropped: the queue goes with it, and a federate sees it gone by its process. A
  // writer waits for it as long as its wait for room lasts.
  if (subscriber == 0) return false;
  bool result = false;
  bool known = false;
  for (auto it = myStalled.begin(); it != myStalled.end();) {
    bool const mine = it->bucket == bucket && it->subscriber == subscriber;
    bool const valid = isSubscribed(it->subscriber) && queueFront(it->subscriber) == it->bucket &&
                       bucketSenderId(it->bucket) == it->senderId && bucketMsgSn(it->bucket) == it->sequence;
    // The subscriber in question is at this bucket now: its entry, when no longer valid, is of an earlier stall
    // (the bucket holds another message since, a ring later), and a new stall begins; it resolves nothing, for
    // taking it as resolved would let the writer overwrite a bucket that reader has not read (lost data).
    if (!valid) {
      DtVerbose << "Subscriber " << subscriberId() << " removing stall entry for subscriber " << it->subscriber
                << " at bucket " << it->bucket << std::endl;
      it = myStalled.erase(it);
      continue;
    }
    if (now >= it->since + myStallTimeout) {
      DtWarn << "Subscriber " << subscriberId() << " unsubscribing stalled subscriber " << it->subscriber
             << " at bucket " << it->bucket << std::endl;
      unsubscribe(it->subscriber);
      it = myStalled.erase(it);
      // Only the subscriber in question is out of the way: another one's removal frees none of its reads, and
      // counting it would let the writer overwrite a bucket still owed to this one (lost data).
      if (mine) result = known = true;
      continue;
    }
    if (mine) known = true;
    ++it;
  }
  if (!known && !result) {
    DtVerbose << "Subscriber " << subscriberId() << " adding stall entry for subscriber " << subscriber << " at bucket "
              << bucket << " in " << queueName() << " at timestamp " << now << std::endl;
    myStalled.push_front(DtStalledSubscriber{bucket, subscriber, bucketSenderId(bucket), bucketMsgSn(bucket), now});
  }
  return result;
}

// Reading. The reader takes its layout once per operation and walks the buckets through plain pointers; the back,
// which the writers change with every message, is read again only once the front has caught up with the back
// last seen. Buckets up to a back read with acquire are complete: a writer sets the back after filling them.

bool DtRtiSubscribableMessageQueue::readHeaderLayout(DtLayout& layout) const {
  // The header's first line also holds the fronts of subscribers 0 to 11, which change with every message they
  // read: a layout checked against the segment is used for a while before it is read again (readLayout). It stays
  // within the segment whatever the header says meanwhile; a header damaged later is seen within that while.
  constexpr unsigned int theLayoutUses = 64;
  if (damaged()) return false;
  layout.buckets = word(theBucketCountOffset);
  layout.payload = word(thePayloadOffset) & thePayloadMask;
  layout.stride = bucketStride(layout.payload);
  bool const fits =
      layout.buckets != 0 && layout.payload != 0 && layoutBytes(layout.buckets, layout.payload) <= mySegmentBytes;
  if (myExpected.buckets != 0) {
    // A queue in use keeps its layout; only a reset (which ends every subscription) makes another one.
    unsigned int const state = queueState();
    if (!fits || layout.buckets != myExpected.buckets || layout.payload != myExpected.payload) {
      const_cast<DtRtiSubscribableMessageQueue*>(this)->reportDamage(
          "its header now announces " + std::to_string(layout.buckets) + " buckets of " +
          std::to_string(layout.payload) + " bytes, not " + std::to_string(myExpected.buckets) + " of " +
          std::to_string(myExpected.payload));
      return false;
    }
    if (state != theReadyState && state != theShutDownState) {
      const_cast<DtRtiSubscribableMessageQueue*>(this)->reportDamage("its state word holds " + std::to_string(state));
      return false;
    }
  }
  if (fits) {
    myLayout = layout;
    myLayoutUses = theLayoutUses;
  }
  return fits;
}

inline void DtRtiSubscribableMessageQueue::storeFront(unsigned int own, unsigned int bucket) {
  __atomic_store_n(reinterpret_cast<std::uint32_t*>(myBase + frontOffset(own)), bucket, __ATOMIC_RELEASE);
  myLastFront = bucket;
  myReadableAt = 0xFFFFFFFFu;
}

unsigned int DtRtiSubscribableMessageQueue::loadBack(DtLayout const& layout, unsigned int front) {
  myKnownBack = __atomic_load_n(reinterpret_cast<std::uint32_t const*>(myBase + theBackOffset), __ATOMIC_ACQUIRE);
  myLastFront = front;
  if (myKnownBack >= layout.buckets) {
    reportDamage("its back " + std::to_string(myKnownBack) + " is outside its " + std::to_string(layout.buckets) +
                 " buckets");
  }
  return damaged() ? 0xFFFFFFFFu : myKnownBack;
}

inline void DtRtiSubscribableMessageQueue::releaseBucket(std::uint32_t* h, unsigned int bucket) {
  std::uint32_t count = __atomic_load_n(&h[2], __ATOMIC_ACQUIRE);
  while (count != 0 &&
         !__atomic_compare_exchange_n(&h[2], &count, count - 1, false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE)) {
  }
  if (count != 1) return;
  myFreed = bucket;
  ++myFreedSince;
}

inline void DtRtiSubscribableMessageQueue::prefetchNext(DtLayout const& layout, unsigned int front) const {
  // Only a bucket before the back, which its writer has finished: the transfer overlaps the caller's work on the
  // message just taken. Its header line is taken for writing (its read count is lowered when it is read).
  char const* next = reinterpret_cast<char const*>(bucketIn(layout, after(layout, front)));
  prefetchForWrite(next);
  for (std::uint64_t line = theCacheLine; line < layout.stride; line += theCacheLine)
    __builtin_prefetch(next + line, 0, 3);
}

void DtRtiSubscribableMessageQueue::publishFreed() {
  __atomic_store_n(reinterpret_cast<std::uint32_t*>(myBase + theBackstopOffset), myFreed, __ATOMIC_RELEASE);
  myFreedSince = 0;
  // A writer waiting for room counts itself before it looks at the backstop: the fence in the wake orders this
  // store against that count, so either the writer sees the room or this reader sees the writer.
  wakeRoom(roomWake(), [this] { return halfFree(); });
}

bool DtRtiSubscribableMessageQueue::managerHalfBehind(unsigned int back) const {
  unsigned int const n = myExpected.buckets;
  unsigned int const front = queueFront(0);
  if (n == 0 || front >= n || back >= n) return true;
  unsigned int const behind = back >= front ? back - front : back + n - front;
  return 2 * behind >= n;
}

bool DtRtiSubscribableMessageQueue::halfFree() const {
  unsigned int const n = myExpected.buckets;
  if (n == 0) return true;
  unsigned int const back = word(theBackOffset);
  unsigned int const backstop = word(theBackstopOffset);
  if (back >= n || backstop >= n) return true;
  // The buckets after the backstop up to the back may still be owed; the others are free.
  unsigned int const used = back >= backstop ? back - backstop : back + n - backstop;
  return 2 * used <= n;
}

int DtRtiSubscribableMessageQueue::waitForRoom(double seconds) {
  if (subscriberId() < 0) return 1;
  auto room = [this] { return damaged() || halfFree(); };
  if (room()) return 0;
  if (seconds <= 0) return 1;
  if (waitRoom(roomWake(), room, seconds) == 0 || room()) return 0;
  return 1;
}

void DtRtiSubscribableMessageQueue::reportFrontOutside(unsigned int own, unsigned int front, unsigned int buckets) {
  reportDamage("the front of subscriber " + std::to_string(own) + " is " + std::to_string(front) + ", outside its " +
               std::to_string(buckets) + " buckets");
}

inline bool DtRtiSubscribableMessageQueue::readableFront(DtLayout const& layout, unsigned int own, unsigned int& front,
                                                         unsigned int& back) {
  front = loadFront(own);
  back = knownBack(layout, front);
  if (back >= layout.buckets) return false;
  if (front >= layout.buckets) {
    reportFrontOutside(own, front, layout.buckets);
    return false;
  }
  return true;
}

bool DtRtiSubscribableMessageQueue::checkIndices(unsigned int own) {
  DtLayout layout{};
  if (!readLayout(layout)) {
    if (myExpected.buckets == 0 && queueState() == theReadyState)
      reportDamage("its header announces buckets the segment does not hold");
    return false;
  }
  unsigned int front = 0, back = 0;
  return readableFront(layout, own, front, back);
}

bool DtRtiSubscribableMessageQueue::frontIsBack(unsigned int own) {
  if (myAheadKept.load(std::memory_order_acquire)) return false;
  unsigned int const front = queueFront(own);
  unsigned int const back = queueBack();
  if (front == back) return true;
  // A front or back outside the ring would look like messages waiting for ever: the wait would never wait.
  unsigned int const n = myExpected.buckets != 0 ? myExpected.buckets : numberOfBuckets();
  if (n != 0 && (front >= n || back >= n)) {
    reportDamage("the front " + std::to_string(front) + " of subscriber " + std::to_string(own) + " or its back " +
                 std::to_string(back) + " is outside its " + std::to_string(n) + " buckets");
    return true;
  }
  return damaged();
}

inline bool DtRtiSubscribableMessageQueue::skipToReadable(DtLayout const& layout, unsigned int own, unsigned int& front,
                                                          unsigned int& back) {
  unsigned int const behavior = defaultReadBehavior();
  for (unsigned int i = 0; i <= layout.buckets; ++i) {
    if (front == back) {
      back = knownBack(layout, front);
      if (back >= layout.buckets || front == back) return false;
    }
    if ((behavior & theReadAll) != 0) return true;
    unsigned int const next = after(layout, front);
    std::uint32_t* h = bucketIn(layout, next);
    if (!skipsBucket(h, behavior, own)) return true;
    front = next;
    storeFront(own, front);
    releaseBucket(h, next);
  }
  return front != back;
}

bool DtRtiSubscribableMessageQueue::isEmpty(int* pendingLength, unsigned int) {
  int ignored = 0;
  int& pending = pendingLength ? *pendingLength : ignored;
  pending = 0;
  if (DtAheadRecord const* kept = aheadFront()) {
    pending = static_cast<int>(kept->length);
    return false;
  }
  int const id = subscriberId();
  if (id < 0) return true;
  unsigned int const own = static_cast<unsigned int>(id);
  DtLayout layout{};
  if (!readLayout(layout)) {
    checkIndices(own);
    return true;
  }
  return emptyFor(layout, own, pending);
}

inline bool DtRtiSubscribableMessageQueue::findReadable(DtLayout const& layout, unsigned int own, int& pending) {
  unsigned int front = 0, back = 0;
  if (!readableFront(layout, own, front, back)) return true;
  bool const readable = skipToReadable(layout, own, front, back);
  publishBackstop();
  if (!readable) return true;
  pending = static_cast<int>(bucketIn(layout, after(layout, front))[3] & theLengthMask);
  myReadableAt = front;
  return false;
}

void DtRtiSubscribableMessageQueue::popAhead() {
  DtAheadRecord const* kept = aheadFront();
  if (!kept) return;
  myAheadHead += sizeof(DtAheadRecord) + ((static_cast<std::size_t>(kept->length) + 7) & ~std::size_t(7));
  if (myAheadHead >= myAhead.size()) {
    myAhead.clear();
    myAheadHead = 0;
    myAheadKept.store(false, std::memory_order_release);
  } else if (myAheadHead > (std::size_t(1) << 20) && myAheadHead * 2 > myAhead.size()) {
    myAhead.erase(myAhead.begin(), myAhead.begin() + static_cast<std::ptrdiff_t>(myAheadHead));
    myAheadHead = 0;
  }
}

inline DtRtiSubscribableMessageQueue::DtTake DtRtiSubscribableMessageQueue::takeNext(DtLayout const& layout,
                                                                                     unsigned int own, char* buffer,
                                                                                     unsigned int capacity,
                                                                                     unsigned int* length, bool ahead) {
  if (!ahead) {
    *length = 0;
    unsigned int const start = loadFront(own);
    if (start >= layout.buckets) return DtTake::theNothing;
    unsigned int const back = knownBack(layout, start);
    if (back >= layout.buckets || start == back) return DtTake::theNothing;
    // A whole message in the next bucket, the usual case (issue 110): walkNext's steps and checks for one bucket
    // that is both first and last and whose length fits the bucket and the buffer. Anything else takes the walk,
    // which reports it.
    unsigned int const bucket = after(layout, start);
    std::uint32_t* h = bucketIn(layout, bucket);
    prefetchForWrite(h);
    std::uint32_t const bits = h[3];
    unsigned int const whole = bits & theLengthMask;
    if ((bits & (theFirstBit | theLastBit)) == (theFirstBit | theLastBit) && whole <= layout.payload &&
        (!buffer || whole <= capacity)) {
      char* destination = buffer;
      if (!buffer) {
        myAheadOut.resize(std::max(whole, 1u));
        destination = myAheadOut.data();
      }
      std::memcpy(destination, h + theBucketHeaderSize / 4, whole);
      // Taken before the bucket is freed: a writer may fill it again at once.
      myTakenSender = h[0];
      myTakenBits = bits;
      std::memcpy(&myTakenHigh, h + 4, sizeof myTakenHigh);
      std::memcpy(&myTakenLow, h + 6, sizeof myTakenLow);
      // The front moves first, then the bucket is freed (see walkNext).
      storeFront(own, bucket);
      releaseBucket(h, bucket);
      if (bucket != back) prefetchNext(layout, bucket);
      *length = whole;
      return DtTake::theMessage;
    }
  }
  return walkNext(layout, own, buffer, capacity, length, ahead);
}

DtRtiSubscribableMessageQueue::DtTake DtRtiSubscribableMessageQueue::walkNext(DtLayout const& layout, unsigned int own,
                                                                              char* buffer, unsigned int capacity,
                                                                              unsigned int* length, bool ahead) {
  *length = 0;
  unsigned int const start = loadFront(own);
  if (start >= layout.buckets) return DtTake::theNothing;
  unsigned int back = knownBack(layout, start);
  if (back >= layout.buckets || start == back) return DtTake::theNothing;
  std::uint64_t const most = static_cast<std::uint64_t>(layout.buckets) * layout.payload;
  unsigned int front = start, total = 0, whole = 0, sender = 0, sn = 0, used = 0;
  std::uint32_t firstBits = 0;
  std::uint64_t firstHigh = 0, firstLow = 0;
  std::size_t record = 0;
  char* destination = nullptr;
  bool complete = false, corrupt = false;
  for (unsigned int steps = 0; steps < layout.buckets && !complete && !corrupt; ++steps) {
    if (front == back) {
      back = knownBack(layout, front);
      if (back >= layout.buckets || front == back) break;
    }
    unsigned int const bucket = after(layout, front);
    std::uint32_t* h = bucketIn(layout, bucket);
    // The read count on this line is lowered below: fetched for writing at once, the line comes over once instead of
    // shared for the reads and then again for the count (the writer and the other readers hold it in between).
    prefetchForWrite(h);
    std::uint32_t const bits = h[3];
    bool const first = (bits & theFirstBit) != 0;
    if (first != (steps == 0)) {
      reportCorrupt("First flag mismatch", steps == 0 ? 1 : 0, first ? 1 : 0);
      corrupt = true;
      // A stray continuation is skipped; an unexpected first bucket starts the next message.
      if (!first) {
        front = bucket;
        ++used;
      }
      break;
    }
    if (first) {
      whole = bits & theLengthMask;
      sender = h[0];
      sn = h[1];
      firstBits = bits;
      std::memcpy(&firstHigh, h + 4, sizeof firstHigh);
      std::memcpy(&firstLow, h + 6, sizeof firstLow);
      if (whole > most) {
        reportCorrupt("Message length beyond the queue", static_cast<unsigned int>(most), whole);
        corrupt = true;
      } else if (ahead) {
        record = myAhead.size();
        myAhead.resize(record + sizeof(DtAheadRecord) + ((static_cast<std::size_t>(whole) + 7) & ~std::size_t(7)));
        DtAheadRecord kept{whole, sender, sn, bits & ~theLengthMask, 0, 0};
        std::memcpy(&kept.high, h + 4, sizeof kept.high);
        std::memcpy(&kept.low, h + 6, sizeof kept.low);
        std::memcpy(myAhead.data() + record, &kept, sizeof kept);
        destination = myAhead.data() + record + sizeof(DtAheadRecord);
        myAheadKept.store(true, std::memory_order_release);
      } else if (buffer && whole > capacity) {
        reportCorrupt("Message length beyond the reader's buffer", capacity, whole);
        corrupt = true;
      } else if (buffer) {
        destination = buffer;
      } else {
        myAheadOut.resize(std::max(whole, 1u));
        destination = myAheadOut.data();
      }
    } else if (h[0] != sender || h[1] != sn) {
      reportCorrupt("SenderID or message SN mismatch", sender, h[0], " or ", sn, h[1]);
      corrupt = true;
    }
    bool const last = (bits & theLastBit) != 0;
    unsigned int const chunk = last ? (first ? whole : (bits & theLengthMask)) : layout.payload;
    if (!corrupt && (chunk > layout.payload || static_cast<std::uint64_t>(total) + chunk > whole)) {
      reportCorrupt("Bucket length mismatch", whole - total, chunk);
      corrupt = true;
    }
    if (!corrupt) {
      std::memcpy(destination + total, h + theBucketHeaderSize / 4, chunk);
      total += chunk;
      complete = last;
      if (complete && total != whole) {
        reportCorrupt("Message length mismatch", whole, total);
        corrupt = true;
      }
    }
    front = bucket;
    ++used;
  }
  if (!complete || corrupt) {
    if (ahead && destination) {
      myAhead.resize(record);
      if (myAhead.size() <= myAheadHead) myAheadKept.store(false, std::memory_order_release);
    }
    // An unfinished message is read again from its start next time; it has not been counted as read.
    if (!corrupt) return DtTake::theUnfinished;
  }
  // The front moves first, then the buckets are freed: a writer that finds a read owed must find its reader's
  // front where the reads are owed, never a count lowered before the front moved (it would take the count for a
  // damaged one and write over the reader's next buckets).
  storeFront(own, front);
  unsigned int bucket = start;
  for (unsigned int i = 0; i < used; ++i) {
    bucket = after(layout, bucket);
    releaseBucket(bucketIn(layout, bucket), bucket);
  }
  if (front != back) prefetchNext(layout, front);
  if (corrupt) return DtTake::theDamaged;
  *length = total;
  myTakenSender = sender;
  myTakenBits = firstBits;
  myTakenHigh = firstHigh;
  myTakenLow = firstLow;
  return DtTake::theMessage;
}

void* DtRtiSubscribableMessageQueue::message(void* buffer, unsigned int* length) {
  return takeMessage(buffer, readCapacity(), length);
}

void DtRtiSubscribableMessageQueue::refuseUnsubscribed(int id) const {
  DtWarn << "Subscriber " << id << " is not subscribed! " << queueName() << std::endl;
  throw QORRti::DtException("DtException: Cannot receive - No longer subscribed to shared memory queue",
                            "DtRtiSubscribableMessageQueue::message", "smSubscribableMessageQueue", __LINE__);
}

void* DtRtiSubscribableMessageQueue::takeMessage(void* buffer, unsigned int capacity, unsigned int* length) {
  unsigned int ignored = 0;
  unsigned int& total = length ? *length : ignored;
  total = 0;
  int const id = subscriberId();
  unsigned int const own = static_cast<unsigned int>(id);
  if (id < 0 || !isSubscribed(own)) refuseUnsubscribed(id);
  if (!buffer) capacity = 0xFFFFFFFFu;
  if (DtAheadRecord const* kept = aheadFront()) {
    unsigned int const size = kept->length;
    char const* bytes = reinterpret_cast<char const*>(kept + 1);
    void* result = nullptr;
    if (buffer && size > capacity) {
      reportCorrupt("Message length beyond the reader's buffer", capacity, size);
    } else {
      if (!buffer) {
        myAheadOut.assign(bytes, bytes + size);
        if (myAheadOut.empty()) myAheadOut.resize(1);
        buffer = myAheadOut.data();
      } else {
        std::memcpy(buffer, bytes, size);
      }
      total = size;
      result = buffer;
    }
    myTakenSender = kept->sender;
    myTakenBits = kept->flags;
    myTakenHigh = kept->high;
    myTakenLow = kept->low;
    popAhead();
    return result;
  }
  // isEmpty() over the layout this read uses: its subscription and read-ahead have been looked at above.
  DtLayout layout{};
  if (!readLayout(layout)) {
    checkIndices(own);
    return nullptr;
  }
  int pending = 0;
  if (emptyFor(layout, own, pending)) return nullptr;
  DtTake const taken = takeNext(layout, own, static_cast<char*>(buffer), capacity, &total, false);
  publishBackstop();
  if (taken != DtTake::theMessage) {
    total = 0;
    return nullptr;
  }
  return buffer ? buffer : myAheadOut.data();
}

bool DtRtiSubscribableMessageQueue::readAhead(DtLayout const& layout, unsigned int own, unsigned int back,
                                              unsigned int room) {
  unsigned int const behavior = defaultReadBehavior();
  for (unsigned int i = 0; i < layout.buckets; ++i) {
    unsigned int front = loadFront(own);
    if (front >= layout.buckets) return false;
    if (front == back) return true;
    unsigned int const next = after(layout, front);
    std::uint32_t* h = bucketIn(layout, next);
    if ((h[3] & theFirstBit) != 0 && skipsHeader(h, behavior, own)) {
      // Skipped messages are consumed bucket by bucket, as the reader would.
      storeFront(own, next);
      releaseBucket(h, next);
      continue;
    }
    if (readAheadBytes() + sizeof(DtAheadRecord) + room + (h[3] & theLengthMask) > theReadAheadLimit) return false;
    unsigned int length = 0;
    if (takeNext(layout, own, nullptr, 0, &length, true) == DtTake::theUnfinished) return false;
  }
  return loadFront(own) == back;
}

std::uint32_t const* DtRtiSubscribableMessageQueue::nextHeader(unsigned int own, unsigned int& next) const {
  // Asked right after isEmpty found the message (the front has not moved since): the layout it used is still valid.
  if (myReadableAt < myLayout.buckets && loadFront(own) == myReadableAt) {
    next = after(myLayout, myReadableAt);
    return bucketIn(myLayout, next);
  }
  next = nextBucket(queueFront(own));
  return bucketHeader(next);
}

void DtRtiSubscribableMessageQueue::getRcvMsgTransportInfo(QORRti::DtInetAddr* destination, unsigned int* flags) {
  int const id = subscriberId();
  unsigned int const own = static_cast<unsigned int>(id);
  if (id < 0 || !isSubscribed(own)) {
    DtVerbose << "Subscriber " << id << " is not subscribed! " << queueName() << std::endl;
    return;
  }
  std::uint32_t bits = 0;
  std::uint64_t high = 0, low = 0;
  if (DtAheadRecord const* kept = aheadFront()) {
    bits = kept->flags;
    high = kept->high;
    low = kept->low;
  } else {
    unsigned int next = 0;
    std::uint32_t const* h = nextHeader(own, next);
    if (!h || (h[3] & theFirstBit) == 0) {
      DtVerbose << "Subscriber " << id << " trying to get transport info from wrong bucket [" << next << "] in "
                << queueName() << " (First flag not set)" << std::endl;
      return;
    }
    bits = h[3];
    std::memcpy(&high, h + 4, sizeof high);
    std::memcpy(&low, h + 6, sizeof low);
  }
  if (destination) destinationFrom(bits, high, low, destination);
  if (flags) *flags = transportFlagsOf(bits);
}

void DtRtiSubscribableMessageQueue::destinationFrom(std::uint32_t bits, std::uint64_t high, std::uint64_t low,
                                                    QORRti::DtInetAddr* destination) {
  bool const v6 = (bits & theIpv6Bit) != 0;
  if (!myDestinationKnown || v6 != myDestinationV6 || high != myDestinationHigh || low != myDestinationLow) {
    myDestination = destinationOf(v6, high, low);
    myDestinationKnown = true;
    myDestinationV6 = v6;
    myDestinationHigh = high;
    myDestinationLow = low;
  }
  *destination = myDestination;
}

void DtRtiSubscribableMessageQueue::getRcvMsgSenderInfo(unsigned int* senderId, unsigned int* sequence) {
  int const id = subscriberId();
  unsigned int const own = static_cast<unsigned int>(id);
  if (id < 0 || !isSubscribed(own)) {
    DtVerbose << "Subscriber " << id << " is not subscribed! " << queueName() << std::endl;
    return;
  }
  if (DtAheadRecord const* kept = aheadFront()) {
    if (senderId) *senderId = kept->sender;
    if (sequence) *sequence = kept->sequence;
    return;
  }
  unsigned int next = 0;
  std::uint32_t const* h = nextHeader(own, next);
  if (!h || (h[3] & theFirstBit) == 0) {
    DtVerbose << "Subscriber " << id << " trying to get transport info from wrong bucket [" << next << "] in "
              << queueName() << " (First flag not set)" << std::endl;
    return;
  }
  if (senderId) *senderId = h[0];
  if (sequence) *sequence = h[1];
}

// Waiting.

int DtRtiSubscribableMessageQueue::waitForMessages(double seconds) {
  int const id = subscriberId();
  if (id < 0) return 1;
  unsigned int const own = static_cast<unsigned int>(id);
  if (seconds == 0) return frontIsBack(own) ? 1 : 0;
  // Every wait on the queue is bounded, as issue 39 asked: a queue manager that died cannot wake anybody.
  if (seconds < 0) seconds = 1.0;
  if (damaged()) {
    // The caller's loop keeps its pace: nothing will come.
    std::this_thread::sleep_for(std::chrono::duration<double>(std::min(seconds, 1.0)));
    return 1;
  }
  bool const spin = spinPays();
  if (myWokenForAnonymousOnly && own == 0) {
    if (!frontIsBack(own)) return 0;
    // What it passes over waits in the ring; only a write that wakes it ends the wait (the short spin watches
    // the wake-up's counter, which only such a write moves: an anonymous message is often answered at once).
    auto const start = std::chrono::steady_clock::now();
    waitRoom(
        managerWake(), [&] { return !frontIsBack(own); }, seconds, spin ? theSpinSeconds : 0.0);
    if (spin)
      spinAnswered(std::chrono::steady_clock::now() - start < std::chrono::duration<double>(2 * theSpinSeconds));
    return frontIsBack(own) ? 1 : 0;
  }
  if (spin) {
    bool const answered = spinBeforeSleep(own, seconds);
    spinAnswered(answered);
    if (answered) return 0;
  }
  int result = 0;
  for (int waits = 0; waits < 2; ++waits) {
    if (!frontIsBack(own)) return 0;
    result = waitForWake(
        newMessageCond(), [&] { return !frontIsBack(own); }, seconds);
    if (result != 0) break;
  }
  if (!frontIsBack(own)) return 0;
  return result != 0 ? result : 1;
}

bool DtRtiSubscribableMessageQueue::spinPays() {
  constexpr unsigned int theMisses = 4;
  constexpr unsigned int theTrialEvery = 64;
  if (mySpinMisses.load(std::memory_order_relaxed) < theMisses) return true;
  if (mySpinSkipped.fetch_add(1, std::memory_order_relaxed) + 1 < theTrialEvery) return false;
  mySpinSkipped.store(0, std::memory_order_relaxed);
  return true;
}

void DtRtiSubscribableMessageQueue::spinAnswered(bool answered) {
  if (answered) {
    mySpinMisses.store(0, std::memory_order_relaxed);
    mySpinSkipped.store(0, std::memory_order_relaxed);
  } else if (mySpinMisses.load(std::memory_order_relaxed) < 0xFFFFu) {
    mySpinMisses.fetch_add(1, std::memory_order_relaxed);
  }
}

bool DtRtiSubscribableMessageQueue::spinBeforeSleep(unsigned int own, double seconds) {
  // An answer that comes within microseconds is met awake: asleep, it would cost its writer a wake-up call and this
  // process the switch back, several microseconds each. The spin reads only the own front and the back, whose line
  // stays in this processor's cache until a writer moves it; the clock is read once per stretch of looks.
  constexpr int theLooksPerClock = 32;
  constexpr int theMostStretches = 256;
  auto const until =
      std::chrono::steady_clock::now() + std::chrono::duration<double>(std::min(seconds, theSpinSeconds));
  for (int stretch = 0; stretch < theMostStretches; ++stretch) {
    for (int look = 0; look < theLooksPerClock; ++look) {
      if (!frontIsBack(own)) return true;
      __builtin_ia32_pause();
    }
    if (std::chrono::steady_clock::now() >= until) break;
  }
  return !frontIsBack(own);
}

int DtRtiSubscribableMessageQueue::waitUntilFull(double seconds) {
  int const id = subscriberId();
  if (id < 0) return 1;
  unsigned int const own = static_cast<unsigned int>(id);
  auto full = [&] { return !damaged() && queueFront(own) == nextBucket(queueBack()); };
  if (seconds == 0) return full() ? 0 : 1;
  if (seconds < 0) seconds = 1.0;  // bounded as every wait on the queue (issue 39)
  if (damaged()) {
    std::this_thread::sleep_for(std::chrono::duration<double>(std::min(seconds, 1.0)));
    return 1;
  }
  int result = 0;
  for (int waits = 0; waits < 2; ++waits) {
    if (full()) return 0;
    result = waitForWake(queueFullCond(), full, seconds);
    if (result != 0) break;
  }
  if (full()) return 0;
  return result != 0 ? result : 1;
}

// Set-up and printing.

void DtRtiSubscribableMessageQueue::resetQueue(unsigned int buckets, unsigned int payload) {
  DtInfo << "Subscriber " << subscriberId() << " has reset the queue " << queueName() << " numBuckets = " << buckets
         << " payload = " << payload << std::endl;
  myReadableAt = 0xFFFFFFFFu;
  if (buckets == 0 || payload == 0 || payload > thePayloadMask || layoutBytes(buckets, payload) > mySegmentBytes) {
    DtWarn << "Subscriber " << subscriberId() << " cannot reset the queue " << queueName() << ": " << buckets
           << " buckets of " << payload << " bytes do not fit the pool of " << mySegmentBytes << " bytes" << std::endl;
    return;
  }
  myLayoutUses = 0;
  myKnownBack = 0xFFFFFFFFu;
  myExpected = DtLayout{buckets, payload, bucketStride(payload)};
  setWord(theBackOffset, buckets - 1);
  setWord(theBackstopOffset, buckets - 1);
  setWord(theBucketCountOffset, buckets);
  setWord(thePayloadOffset, payload);
  for (unsigned int id = 0; id < theMaxSubscribers; ++id) {
    setWord(frontOffset(id), buckets - 1);
    setWord(subscribedOffset(id), 0);
    clearOwner(id);
  }
  setWord(theSubscriberCountOffset, 0);
  for (unsigned int b = 0; b < buckets; ++b) std::memset(bucketHeader(b), 0, theBucketHeaderSize);
  if (subscriberId() >= 0) {
    setSubscribed(static_cast<unsigned int>(subscriberId()), 1);
    setWord(theSubscriberCountOffset, 1);
  }
  setState(theReadyState);
}

void DtRtiSubscribableMessageQueue::printDataToStream(std::ostream& out) const {
  out << "Message Queue " << queueName() << "\n";
  out << "   back = " << queueBack() << "\n";
  for (unsigned int id = 0; id < theMaxSubscribers; ++id) {
    out << "   front[" << id << "] = " << queueFront(id) << "\n";
    out << "   subs[" << id << "] = " << (isSubscribed(id) ? 1 : 0) << "\n";
  }
  unsigned int const n = numberOfBuckets();
  for (unsigned int b = 0; b < n; ++b) {
    out << "Item " << b << ": size = " << bucketPayloadLen(b) << " senderId  " << bucketSenderId(b) << " senderSn  "
        << bucketMsgSn(b) << " priority " << bucketPriority(b) << " reliable " << (bucketIsReliable(b) ? 1 : 0)
        << " besteffort " << (bucketIsBestEffort(b) ? 1 : 0) << " first  " << (bucketIsFirst(b) ? 1 : 0) << " last  "
        << (bucketIsLast(b) ? 1 : 0) << "\n";
  }
}

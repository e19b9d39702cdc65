#include <QOR/rtisupport/qzShmOwnerLock__rti__.h>
#include <linux/futex.h>
#include <signal.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <chrono>

namespace QORRti {

namespace {

// A waiter looks at the holder's life this often; a wake-up lost to a word overwritten meanwhile costs no more.
constexpr long theSliceNanoseconds = 20 * 1000 * 1000;

bool holderGone(std::uint32_t holder) {
  return holder != 0 && ::kill(static_cast<pid_t>(holder), 0) != 0 && errno == ESRCH;
}

// The thread id is kept per thread; a forked child (whose one thread has a new id) sees the generation move on.
std::atomic<unsigned int> theForkGeneration{0};
struct DtForkWatch {
  DtForkWatch() {
    ::pthread_atfork(nullptr, nullptr, [] { theForkGeneration.fetch_add(1, std::memory_order_relaxed); });
  }
} const theForkWatch;

}  // namespace

std::uint32_t DtShmOwnerLock__rti__::callerId() {
  thread_local unsigned int generation = ~0u;
  thread_local std::uint32_t id = 0;
  unsigned int const now = theForkGeneration.load(std::memory_order_relaxed);
  if (generation != now) {
    id = static_cast<std::uint32_t>(::syscall(SYS_gettid));
    generation = now;
  }
  return id;
}

void DtShmOwnerLock__rti__::init() { __atomic_store_n(myWord, 0u, __ATOMIC_RELEASE); }

std::uint32_t DtShmOwnerLock__rti__::holder() const {
  return __atomic_load_n(myWord, __ATOMIC_ACQUIRE) & ~theWaitersBit;
}

DtShmOwnerLock__rti__::Result DtShmOwnerLock__rti__::lock(double seconds) {
  std::uint32_t const me = callerId();
  std::uint32_t seen = 0;
  // Uncontended: one exchange, no system call.
  if (__atomic_compare_exchange_n(myWord, &seen, me, false, __ATOMIC_ACQUIRE, __ATOMIC_RELAXED))
    return Result::theTaken;
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  std::uint32_t const firstHolder = seen & ~theWaitersBit;
  bool sameHolder = true;
  for (;;) {
    std::uint32_t const holder = seen & ~theWaitersBit;
    if (holder == me) return Result::theNamesCaller;
    if (holder != firstHolder) sameHolder = false;
    if (holder == 0 || holderGone(holder)) {
      // Taken with the waiters bit: others may wait, and the unlock must wake them.
      if (__atomic_compare_exchange_n(myWord, &seen, me | theWaitersBit, false, __ATOMIC_ACQUIRE, __ATOMIC_RELAXED))
        return holder == 0 ? Result::theTaken : Result::theTakenOver;
      continue;
    }
    auto const now = std::chrono::steady_clock::now();
    if (now >= deadline) return sameHolder ? Result::theTimedOut : Result::theBusy;
    if ((seen & theWaitersBit) == 0 &&
        !__atomic_compare_exchange_n(myWord, &seen, seen | theWaitersBit, false, __ATOMIC_RELAXED, __ATOMIC_RELAXED))
      continue;
    long const left = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - now).count();
    timespec slice{0, left < theSliceNanoseconds ? left : theSliceNanoseconds};
    ::syscall(SYS_futex, myWord, FUTEX_WAIT, seen | theWaitersBit, &slice, nullptr, 0);
    seen = __atomic_load_n(myWord, __ATOMIC_RELAXED);
    if (seen == 0 &&
        __atomic_compare_exchange_n(myWord, &seen, me | theWaitersBit, false, __ATOMIC_ACQUIRE, __ATOMIC_RELAXED))
      return Result::theTaken;
  }
}

bool DtShmOwnerLock__rti__::unlock() {
  std::uint32_t const was = __atomic_exchange_n(myWord, 0u, __ATOMIC_RELEASE);
  if ((was & theWaitersBit) != 0) ::syscall(SYS_futex, myWord, FUTEX_WAKE, 1, nullptr, nullptr, 0);
  return (was & ~theWaitersBit) == callerId();
}

}  // namespace QORRti

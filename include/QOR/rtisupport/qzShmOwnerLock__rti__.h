#pragma once

#include <cstdint>

namespace QORRti {

// A lock of one 32-bit word in shared memory that any process of the host may write: 0 is free, otherwise the
// word holds the thread id of the holder (bit 31: someone waits). Nothing in the word is followed as a pointer
// and every wait is bounded, so whatever another process writes into it can only delay the lock, never crash or
// hang the process. A holder that has died is found by its thread id and its lock taken over.
class DtShmOwnerLock__rti__ {
 public:
  enum class Result {
    theTaken,
    // Taken from a holder that no longer exists.
    theTakenOver,
    // The holder stayed the same, alive, for the whole wait: stopped, or the word is damaged.
    theTimedOut,
    // Held by others in turn for the whole wait.
    theBusy,
    // The word names the calling thread, which does not hold it: damaged.
    theNamesCaller
  };
  static constexpr std::uint32_t theWaitersBit = 0x80000000u;

  explicit DtShmOwnerLock__rti__(std::uint32_t* word) : myWord(word) {}

  // The free state, by the segment's creator before anybody uses the lock.
  void init();
  Result lock(double seconds);
  // False when the word did not name the calling thread (it was overwritten meanwhile); the lock is free after.
  bool unlock();
  // The holder the word names now (0 when free).
  std::uint32_t holder() const;

  static std::uint32_t callerId();

 private:
  std::uint32_t* myWord;
};

}  // namespace QORRti

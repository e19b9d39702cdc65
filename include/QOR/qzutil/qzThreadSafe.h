#pragma once

#include <QOR/qzutil/qzMutex.h>

namespace QORRti {

// A value behind its own mutex. Each expression through operator-> holds the lock until the end of the full
// expression; keep a named LockedProxy to run several steps under one lock.
template <typename T>
class DtThreadSafe {
 public:
  class LockedProxy {
   public:
    LockedProxy(T& value, DtMutex& mutex) : myValue(&value), myMutex(&mutex), myLock(mutex, true) {}
    LockedProxy(LockedProxy const&) = delete;
    LockedProxy& operator=(LockedProxy const&) = delete;

    T* operator->() { return myValue; }

   private:
    T* myValue;
    DtMutex* myMutex;
    DtScopedLock myLock;
  };

  DtThreadSafe() = default;
  DtThreadSafe(T const& value) : myValue(value) {}
  // Copies read the source under its lock; the copy gets its own mutex.
  DtThreadSafe(DtThreadSafe const& other) : myValue(static_cast<T>(other)) {}
  DtThreadSafe& operator=(DtThreadSafe const& other) {
    if (this != &other) *this = static_cast<T>(other);
    return *this;
  }

  LockedProxy operator->() { return LockedProxy(myValue, myMutex); }

  operator T() const {
    DtScopedLock lock(myMutex, true);
    return myValue;
  }

  DtThreadSafe& operator=(T const& value) {
    DtScopedLock lock(myMutex, true);
    myValue = value;
    return *this;
  }

 private:
  // Declared first so that the mutex goes before the value on destruction.
  T myValue;
  mutable DtMutex myMutex;
};

}  // namespace QORRti

#pragma once

// A logical time or interval held as the bytes it travels in: only the federation's time factory knows its
// type, so it is decoded when the caller asks for it with a value of that type.

#include <memory>

#include "momNetParam.h"

class DtPhvps;

class DtMomHeldTime {
 public:
  DtMomHeldTime() = default;
  DtMomHeldTime(DtMomHeldTime const& other) { *this = other; }
  DtMomHeldTime& operator=(DtMomHeldTime const& other);
  ~DtMomHeldTime();

  // Set by a value given or decoded.
  bool received() const { return myReceived; }

  // False when none is held or the held bytes are no value of the caller's type.
  template <class Time>
  bool get(Time& value) const {
    return myValue && myValue->getValue(value);
  }
  template <class Time>
  void set(Time const& value) {
    myValue = std::make_unique<DtMomNetParameter>(value);
    myReceived = true;
  }

  void encode(DtPhvps* set, unsigned long parameter) const;
  // A copy of the pair's bytes, checked only when the caller gets the value.
  void decode(DtPhvps const& set, int index);

 private:
  std::unique_ptr<DtMomNetParameter> myValue;
  bool myReceived = false;
};

#pragma once

#include "RTIexcept.hh"
#include "RTItypes.hh"

namespace RTI {

// A logical time (or lookahead: the API has no separate interval type), implemented by the time library that
// the federate supplies. The comment above an operation names the exceptions it may throw.
class RTI_EXPORT_FEDTIME FedTime {
 public:
  virtual ~FedTime() {}

  virtual void setZero() = 0;
  virtual Boolean isZero() = 0;
  virtual void setEpsilon() = 0;
  virtual void setPositiveInfinity() = 0;
  virtual Boolean isPositiveInfinity() = 0;

  // InvalidFederationTime
  virtual FedTime& operator+=(FedTime const&) = 0;
  // InvalidFederationTime
  virtual FedTime& operator-=(FedTime const&) = 0;
  // InvalidFederationTime
  virtual Boolean operator<=(FedTime const&) const = 0;
  // InvalidFederationTime
  virtual Boolean operator<(FedTime const&) const = 0;
  // InvalidFederationTime
  virtual Boolean operator>=(FedTime const&) const = 0;
  // InvalidFederationTime
  virtual Boolean operator>(FedTime const&) const = 0;
  // InvalidFederationTime
  virtual Boolean operator==(FedTime const&) const = 0;
  // InvalidFederationTime
  virtual FedTime& operator=(FedTime const&) = 0;

  // Bytes that encode() writes; the buffer given to encode() holds at least that many.
  virtual int encodedLength() const = 0;
  virtual void encode(char* buffer) const = 0;
  // Characters of the printable form, without the terminating NUL that getPrintableString() adds.
  virtual int getPrintableLength() const = 0;
  virtual void getPrintableString(char* text) = 0;
};

// Class-level makers of the time library; what they return belongs to the caller.
class RTI_EXPORT_FEDTIME FedTimeFactory {
 public:
  // MemoryExhausted
  static FedTime* makeZero();
  // MemoryExhausted
  static FedTime* decode(char const* buffer);
};

}  // namespace RTI

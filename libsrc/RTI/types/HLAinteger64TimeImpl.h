/*
 * Holds the signed 64-bit value behind the integer time and interval classes. Construction and
 * plain assignment come from the shared bases; the arithmetic here stores a result only after its
 * range check, so a throw leaves the old value in place. DtInteger64Rep carries the types, octet
 * conversion, text and names into the DT_TIME64 macros.
 */
#pragma once

#include <RTI/time/HLAinteger64Interval.h>
#include <RTI/time/HLAinteger64Time.h>

#include <string>

#include "DtTime64.h"

namespace rti1516e {

extern std::wstring const HLAinteger64TimeName;

// The signed 64-bit value behind an HLAinteger64Time; arithmetic is checked, never wraps.
class HLAinteger64TimeImpl : public DtTimeImplBase<HLAinteger64TimeImpl, long long> {
 public:
  static long long const theZero;
  static long long const thePositiveInfinity;

  using DtTimeImplBase::DtTimeImplBase;
  using DtTimeImplBase::operator=;
  // A negative addend may take the value below zero: 5 plus -7 stores -2, while 5 less 7 throws.
  HLAinteger64TimeImpl& operator+=(long long addend);
  HLAinteger64TimeImpl& operator-=(long long subtrahend);
};

class HLAinteger64IntervalImpl : public DtIntervalImplBase<HLAinteger64IntervalImpl, long long> {
 public:
  static long long const theZero;
  static long long const theEpsilon;
  static long long const thePositiveInfinity;

  using DtIntervalImplBase::DtIntervalImplBase;
  using DtIntervalImplBase::operator=;
  HLAinteger64IntervalImpl& operator+=(long long addend);
  HLAinteger64IntervalImpl& operator-=(long long subtrahend);
  void setToDifference(long long minuend, long long subtrahend);
};

// The representation: a signed 64-bit integer in the HLAinteger64BE layout.
struct DtInteger64Rep {
  typedef long long Value;
  typedef HLAinteger64Time Time;
  typedef HLAinteger64Interval Interval;
  static void put(long long value, void* buffer);
  static long long get(void const* buffer);
  static std::wstring text(long long value);
  static std::wstring const& name() { return HLAinteger64TimeName; }
  static std::wstring intervalName() { return L"HLAinteger64Interval"; }
};

}  // namespace rti1516e

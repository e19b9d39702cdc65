/*
 * Holds the double behind the floating-point time and interval classes. Construction and plain
 * assignment come from the shared bases, which take the derived class and the value type as
 * parameters; the classes here add checked arithmetic and IEEE comparisons. DtFloat64Rep is passed
 * as a type to the DT_TIME64 factory macro and supplies the value's types, octet conversion, text
 * and names.
 */
#pragma once

#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>

#include <string>

#include "DtTime64.h"

namespace rti1516e {

extern std::wstring const HLAfloat64TimeName;

// The double behind an HLAfloat64Time, with the arithmetic rules of the representation.
class HLAfloat64TimeImpl : public DtTimeImplBase<HLAfloat64TimeImpl, double> {
 public:
  static double const theZero;
  static double const thePositiveInfinity;

  using DtTimeImplBase::DtTimeImplBase;
  using DtTimeImplBase::operator=;
  // A NaN, a negative sum or one that reaches the largest double throws and leaves the time
  // unchanged. A step lost to rounding still moves the time: 1e16 plus 0.5 rounds back to 1e16, so
  // the next double, 1e16 + 2, is stored.
  HLAfloat64TimeImpl& operator+=(double addend);
  HLAfloat64TimeImpl& operator-=(double subtrahend);
  // Plain IEEE comparisons: exact, and false for a NaN on either side.
  bool operator>(double value) const { return myTime > value; }
  bool operator<(double value) const { return myTime < value; }
  bool operator==(double value) const { return myTime == value; }
  bool operator>=(double value) const { return myTime >= value; }
  bool operator<=(double value) const { return myTime <= value; }
};

class HLAfloat64IntervalImpl : public DtIntervalImplBase<HLAfloat64IntervalImpl, double> {
 public:
  static double const theZero;
  static double const theEpsilon;
  // This is the largest finite double, not the IEEE infinity.
  static double const thePositiveInfinity;

  using DtIntervalImplBase::DtIntervalImplBase;
  using DtIntervalImplBase::operator=;
  HLAfloat64IntervalImpl& operator+=(double addend);
  // Unlike the time, an interval has no lower bound here: 1.0 less 3.0 leaves -2.0.
  HLAfloat64IntervalImpl& operator-=(double subtrahend);
  bool operator>(double value) const { return myInterval > value; }
  bool operator<(double value) const { return myInterval < value; }
  bool operator==(double value) const { return myInterval == value; }
  bool operator>=(double value) const { return myInterval >= value; }
  bool operator<=(double value) const { return myInterval <= value; }
  void setToDifference(double minuend, double subtrahend);
};

// The representation: an IEEE double in the HLAfloat64BE layout.
struct DtFloat64Rep {
  typedef double Value;
  typedef HLAfloat64Time Time;
  typedef HLAfloat64Interval Interval;
  static void put(double value, void* buffer);
  static double get(void const* buffer);
  static std::wstring text(double value);
  static std::wstring const& name() { return HLAfloat64TimeName; }
  static std::wstring intervalName() { return L"HLAfloat64Interval"; }
};

}  // namespace rti1516e

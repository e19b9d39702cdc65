#include <RTI/Exception.h>

#include <cmath>
#include <limits>

#include "HLAfloat64TimeImpl.h"

namespace rti1516e {

std::wstring const HLAfloat64TimeName(L"HLAfloat64Time");

double const HLAfloat64TimeImpl::theZero = 0.0;
double const HLAfloat64TimeImpl::thePositiveInfinity = std::numeric_limits<double>::max();
double const HLAfloat64IntervalImpl::theZero = 0.0;
double const HLAfloat64IntervalImpl::theEpsilon = std::numeric_limits<double>::min();
double const HLAfloat64IntervalImpl::thePositiveInfinity = std::numeric_limits<double>::max();

namespace {
double const theMax = std::numeric_limits<double>::max();

// A NaN operand is refused (issue 7): it compares false with every bound, so it would pass every check and
// silently poison the value.
void refuseNaN(double x, wchar_t const* text) {
  if (std::isnan(x)) throw IllegalTimeArithmetic(text);
}

// Rounding must never swallow a non-zero step: move at least one unit in the last place its way.
double nudged(double result, double old, bool towardsPositive) {
  if (result != old) return result;
  return std::nextafter(old, towardsPositive ? theMax : -theMax);
}
}  // namespace

HLAfloat64TimeImpl& HLAfloat64TimeImpl::operator+=(double x) {
  refuseNaN(x, L"HLAfloat64TimeImpl: Interval is not a number");
  if (x == 0) return *this;
  if (x >= theMax - myTime)
    throw IllegalTimeArithmetic(L"HLAfloat64TimeImpl: Addition of interval would create sum that is too large");
  double result = myTime + x;
  if (result < 0)
    throw IllegalTimeArithmetic(L"HLAfloat64TimeImpl: Addition of interval would create sum that is negative");
  myTime = nudged(result, myTime, x > 0);
  return *this;
}

HLAfloat64TimeImpl& HLAfloat64TimeImpl::operator-=(double x) {
  refuseNaN(x, L"HLAfloat64TimeImpl: Interval is not a number");
  if (myTime == x) {
    myTime = 0.0;
    return *this;
  }
  if (x == 0) return *this;
  // Taking away a negative interval adds to the time; unbounded it would carry the time past the final time,
  // to infinity: it is bounded like an addition (issue 7).
  if (x < 0 && -x >= theMax - myTime)
    throw IllegalTimeArithmetic(L"HLAfloat64TimeImpl: Subtraction of interval would create a difference too large.");
  double result = myTime - x;
  if (result < 0)
    throw IllegalTimeArithmetic(L"HLAfloat64TimeImpl: Subtraction of interval would create a difference too small.");
  myTime = nudged(result, myTime, x < 0);
  return *this;
}

HLAfloat64IntervalImpl& HLAfloat64IntervalImpl::operator+=(double x) {
  refuseNaN(x, L"HLAfloat64IntervalImpl: Interval is not a number");
  if (x == 0) return *this;
  if (x >= theMax - myInterval) throw IllegalTimeArithmetic(L"HLAfloat64IntervalImpl: Sum is too large");
  myInterval = nudged(myInterval + x, myInterval, x > 0);
  return *this;
}

HLAfloat64IntervalImpl& HLAfloat64IntervalImpl::operator-=(double x) {
  refuseNaN(x, L"HLAfloat64IntervalImpl: Interval is not a number");
  if (myInterval == x) {
    myInterval = 0.0;
    return *this;
  }
  if (x == 0) return *this;
  myInterval = nudged(myInterval - x, myInterval, x < 0);
  return *this;
}

void HLAfloat64IntervalImpl::setToDifference(double a, double b) {
  refuseNaN(a, L"HLAfloat64IntervalImpl: Time is not a number");
  refuseNaN(b, L"HLAfloat64IntervalImpl: Time is not a number");
  if (b == 0) {
    myInterval = a;
    return;
  }
  myInterval = nudged(a - b, a, b < 0);
}

}  // namespace rti1516e

#include <RTI/Exception.h>

#include <limits>

#include "HLAinteger64TimeImpl.h"

namespace rti1516e {

std::wstring const HLAinteger64TimeName(L"HLAinteger64Time");

long long const HLAinteger64TimeImpl::theZero = 0;
long long const HLAinteger64TimeImpl::thePositiveInfinity = std::numeric_limits<long long>::max();
long long const HLAinteger64IntervalImpl::theZero = 0;
long long const HLAinteger64IntervalImpl::theEpsilon = 1;
long long const HLAinteger64IntervalImpl::thePositiveInfinity = std::numeric_limits<long long>::max();

namespace {
long long const theMax = std::numeric_limits<long long>::max();

// Sums and differences are checked before they are made: in wrapping arithmetic a result past either end
// would pass the checks as a corrupted value, and a negative time plus one would read as too large. An
// interval sum may not reach the largest value. A time sum may land on it, the final time: refusing the final
// time plus zero would report "Sum is too large" for a sum that fits.
long long checkedSum(long long value, long long x, wchar_t const* tooLarge, bool mayReachMax) {
  long long result;
  if (__builtin_add_overflow(value, x, &result) || (result == theMax && !mayReachMax))
    throw IllegalTimeArithmetic(tooLarge);
  return result;
}

// A difference is refused when negative; one beyond the largest value (a negative subtrahend) as too large.
long long checkedDifference(long long value, long long x, wchar_t const* tooLarge, wchar_t const* negative) {
  long long result;
  if (__builtin_sub_overflow(value, x, &result)) throw IllegalTimeArithmetic(x < 0 ? tooLarge : negative);
  if (result < 0) throw IllegalTimeArithmetic(negative);
  return result;
}
}  // namespace

HLAinteger64TimeImpl& HLAinteger64TimeImpl::operator+=(long long x) {
  myTime = checkedSum(myTime, x, L"HLAinteger64TimeImpl: Sum is too large", true);
  return *this;
}

HLAinteger64TimeImpl& HLAinteger64TimeImpl::operator-=(long long x) {
  myTime = checkedDifference(myTime, x, L"HLAinteger64TimeImpl: Sum is too large",
                             L"HLAinteger64TimeImpl: Result is negative");
  return *this;
}

HLAinteger64IntervalImpl& HLAinteger64IntervalImpl::operator+=(long long x) {
  myInterval = checkedSum(myInterval, x, L"HLAinteger64IntervalImpl: Sum is too large", false);
  return *this;
}

HLAinteger64IntervalImpl& HLAinteger64IntervalImpl::operator-=(long long x) {
  myInterval = checkedDifference(myInterval, x, L"HLAinteger64IntervalImpl: Sum is too large",
                                 L"HLAinteger64IntervalImpl: Result is negative");
  return *this;
}

void HLAinteger64IntervalImpl::setToDifference(long long a, long long b) {
  long long result;
  if (__builtin_sub_overflow(a, b, &result))
    throw IllegalTimeArithmetic(b < 0 ? L"HLAinteger64IntervalImpl: Sum is too large"
                                      : L"HLAinteger64IntervalImpl: Result is negative");
  if (result < 0) throw IllegalTimeArithmetic(L"HLAinteger64IntervalImpl: Result is negative");
  myInterval = result;
}

}  // namespace rti1516e

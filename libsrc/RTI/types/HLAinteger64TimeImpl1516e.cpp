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

// A sum is refused when it would reach the largest value, the final time: no addition produces it. The sum is
// checked as made, without signed overflow (issue 7), not by comparing with the largest value less this one:
// that difference wraps for a negative value, refusing a negative time plus one as too large and taking a sum
// below the smallest value as a huge positive one.
long long checkedSum(long long value, long long x, wchar_t const* tooLarge) {
  long long result;
  if (__builtin_add_overflow(value, x, &result) || result == theMax) throw IllegalTimeArithmetic(tooLarge);
  return result;
}

// A difference is refused when negative. One past either end is refused too: past the largest value the
// wrapped result is negative, and past the smallest (a negative value less a positive one) it would wrap to a
// positive value and be taken as corrupted data.
long long checkedDifference(long long value, long long x, wchar_t const* negative) {
  long long result;
  if (__builtin_sub_overflow(value, x, &result) || result < 0) throw IllegalTimeArithmetic(negative);
  return result;
}
}  // namespace

HLAinteger64TimeImpl& HLAinteger64TimeImpl::operator+=(long long x) {
  myTime = checkedSum(myTime, x, L"HLAinteger64TimeImpl: Sum is too large");
  return *this;
}

HLAinteger64TimeImpl& HLAinteger64TimeImpl::operator-=(long long x) {
  myTime = checkedDifference(myTime, x, L"HLAinteger64TimeImpl: Result is negative");
  return *this;
}

HLAinteger64IntervalImpl& HLAinteger64IntervalImpl::operator+=(long long x) {
  myInterval = checkedSum(myInterval, x, L"HLAinteger64IntervalImpl: Sum is too large");
  return *this;
}

HLAinteger64IntervalImpl& HLAinteger64IntervalImpl::operator-=(long long x) {
  myInterval = checkedDifference(myInterval, x, L"HLAinteger64IntervalImpl: Result is negative");
  return *this;
}

void HLAinteger64IntervalImpl::setToDifference(long long a, long long b) {
  myInterval = checkedDifference(a, b, L"HLAinteger64IntervalImpl: Result is negative");
}

}  // namespace rti1516e

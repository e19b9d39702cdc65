/*
 * Implements the 64-bit integer time and interval types on top of their Impl classes. A call made
 * through the abstract LogicalTime or LogicalTimeInterval first has its operand cast to the
 * integer type, then the raw long long is read from it and passed to the Impl, which does the
 * arithmetic. Each object owns one Impl, created in the constructor and deleted in the destructor.
 * Encoding and decoding of both types go through the same two 8-byte helpers, after the public
 * methods have checked the buffer.
 */
#include <QOR/qzutil/qzNetTypes.h>
#include <RTI/Exception.h>
#include <RTI/time/HLAinteger64Interval.h>
#include <RTI/time/HLAinteger64Time.h>

#include <cstring>
#include <sstream>

#include "HLAinteger64TimeImpl.h"

namespace rti1516e {

namespace {
// 8 bytes of the HLAinteger64BE layout, no header.
void encodeValue(long long value, void* buffer) {
  QORRti::DtNetInt64 field(static_cast<long>(value));
  // The copy is bytewise because a caller's buffer may have any alignment. It writes 8 bytes
  // without a check, so callers test the size first. In this layout the value 1 becomes seven zero
  // octets followed by 01.
  std::memcpy(buffer, &field, 8);
}

// Reverses encodeValue. It reads exactly 8 bytes, so the decode methods must have verified size
// and pointer before calling it.
long long decodeValue(void const* buffer) {
  QORRti::DtNetInt64 field;
  std::memcpy(&field, buffer, 8);
  return static_cast<long long>(static_cast<long>(field));
}

// Casting a pointer gives null on a mismatch instead of std::bad_cast, which lets a wrong type be
// reported as InvalidLogicalTime. The result refers to the caller's own object, not to a copy.
HLAinteger64Time const& timeOperand(LogicalTime const& value) {
  HLAinteger64Time const* time = dynamic_cast<HLAinteger64Time const*>(&value);
  if (!time) throw InvalidLogicalTime(L"Value must be of type HLAinteger64Time");
  return *time;
}

// Counterpart of timeOperand for intervals; it throws a different exception, so the two are not
// interchangeable.
HLAinteger64Interval const& intervalOperand(LogicalTimeInterval const& value) {
  HLAinteger64Interval const* interval = dynamic_cast<HLAinteger64Interval const*>(&value);
  if (!interval) throw InvalidLogicalTimeInterval(L"Value must be of type HLAinteger64Interval");
  return *interval;
}

std::wstring text(long long value) {
  std::wostringstream stream;
  stream << value;
  return stream.str();
}
}  // namespace

// Time

HLAinteger64Time::HLAinteger64Time() : _impl(new HLAinteger64TimeImpl) {}

// No range check: negative values are accepted and kept.
HLAinteger64Time::HLAinteger64Time(long long const& value) : _impl(new HLAinteger64TimeImpl(value)) {}

// An operand of another type is not an error here: the new time keeps the default theZero, whereas
// operator= throws for the same operand.
HLAinteger64Time::HLAinteger64Time(LogicalTime const& value) : _impl(new HLAinteger64TimeImpl) {
  if (HLAinteger64Time const* time = dynamic_cast<HLAinteger64Time const*>(&value)) _impl->setTime(time->getTime());
}

// Builds a new Impl from the value. Sharing the pointer would make both destructors delete the
// same object.
HLAinteger64Time::HLAinteger64Time(HLAinteger64Time const& value)
    : LogicalTime(), _impl(new HLAinteger64TimeImpl(value.getTime())) {}

HLAinteger64Time::~HLAinteger64Time() { delete _impl; }

void HLAinteger64Time::setInitial() { _impl->setInitial(); }
bool HLAinteger64Time::isInitial() const { return _impl->isInitial(); }
void HLAinteger64Time::setFinal() { _impl->setFinal(); }
// Compares the stored value only, so a time that was set to the final value by number also counts
// as final.
bool HLAinteger64Time::isFinal() const { return _impl->isFinal(); }

// The operand is checked before anything is stored, so a mismatch throws and leaves this time as
// it was.
LogicalTime& HLAinteger64Time::operator=(LogicalTime const& value) {
  _impl->setTime(timeOperand(value).getTime());
  return *this;
}

// Takes an interval, not a time: time 10 plus interval 5 gives time 15. The type check comes
// first, then the Impl's checked addition.
LogicalTime& HLAinteger64Time::operator+=(LogicalTimeInterval const& addend) {
  *_impl += intervalOperand(addend).getInterval();
  return *this;
}

// Subtracting a negative interval moves the time forward: 10 minus -5 gives 15.
LogicalTime& HLAinteger64Time::operator-=(LogicalTimeInterval const& subtrahend) {
  *_impl -= intervalOperand(subtrahend).getInterval();
  return *this;
}

// The five comparisons throw InvalidLogicalTime for an operand of another type, and that includes
// ==, which does not answer false.
bool HLAinteger64Time::operator>(LogicalTime const& value) const { return getTime() > timeOperand(value).getTime(); }
bool HLAinteger64Time::operator<(LogicalTime const& value) const { return getTime() < timeOperand(value).getTime(); }
bool HLAinteger64Time::operator==(LogicalTime const& value) const { return getTime() == timeOperand(value).getTime(); }
bool HLAinteger64Time::operator>=(LogicalTime const& value) const { return getTime() >= timeOperand(value).getTime(); }
bool HLAinteger64Time::operator<=(LogicalTime const& value) const { return getTime() <= timeOperand(value).getTime(); }

VariableLengthData HLAinteger64Time::encode() const {
  char bytes[8];
  encodeValue(getTime(), bytes);
  return VariableLengthData(bytes, 8);
}

// A larger buffer is accepted and only its first 8 bytes are written; the return value tells the
// caller how far to advance.
size_t HLAinteger64Time::encode(void* buffer, size_t bufferSize) const {
  if (bufferSize < 8 || !buffer) throw CouldNotEncode(L"Buffer too small");
  encodeValue(getTime(), buffer);
  return 8;
}

size_t HLAinteger64Time::encodedLength() const { return 8; }

// The size must be exactly 8, stricter than encode: 9 bytes are enough to encode into but are
// refused here. The checks precede setTime, so a refused input leaves the old value.
void HLAinteger64Time::decode(VariableLengthData const& encodedLogicalTime) {
  if (encodedLogicalTime.size() != 8 || !encodedLogicalTime.data()) throw CouldNotDecode(L"Data is the wrong size");
  _impl->setTime(decodeValue(encodedLogicalTime.data()));
}

void HLAinteger64Time::decode(void* buffer, size_t bufferSize) {
  if (bufferSize != 8 || !buffer) throw CouldNotDecode(L"Data is the wrong size");
  _impl->setTime(decodeValue(buffer));
}

std::wstring HLAinteger64Time::toString() const { return text(getTime()); }
std::wstring HLAinteger64Time::implementationName() const { return HLAinteger64TimeName; }

long long HLAinteger64Time::getTime() const { return _impl->getTime(); }
void HLAinteger64Time::setTime(long long value) { _impl->setTime(value); }

// The overload taking LogicalTime is not a copy assignment operator. Without this one, the
// implicit version would be in question, and copying the _impl pointer would leave two owners of
// one Impl. Self-assignment just stores the same number again.
HLAinteger64Time& HLAinteger64Time::operator=(HLAinteger64Time const& value) {
  _impl->setTime(value.getTime());
  return *this;
}

HLAinteger64Time::operator long long() const { return getTime(); }

// Interval

HLAinteger64Interval::HLAinteger64Interval() : _impl(new HLAinteger64IntervalImpl) {}

HLAinteger64Interval::HLAinteger64Interval(long long value) : _impl(new HLAinteger64IntervalImpl(value)) {}

// As with the time type, an interval of another type silently leaves theZero.
HLAinteger64Interval::HLAinteger64Interval(LogicalTimeInterval const& value) : _impl(new HLAinteger64IntervalImpl) {
  if (HLAinteger64Interval const* interval = dynamic_cast<HLAinteger64Interval const*>(&value))
    _impl->setInterval(interval->getInterval());
}

HLAinteger64Interval::HLAinteger64Interval(HLAinteger64Interval const& value)
    : LogicalTimeInterval(), _impl(new HLAinteger64IntervalImpl(value.getInterval())) {}

HLAinteger64Interval::~HLAinteger64Interval() { delete _impl; }

void HLAinteger64Interval::setZero() { _impl->setZero(); }
bool HLAinteger64Interval::isZero() const { return _impl->isZero(); }
void HLAinteger64Interval::setEpsilon() { _impl->setEpsilon(); }
bool HLAinteger64Interval::isEpsilon() const { return _impl->isEpsilon(); }

LogicalTimeInterval& HLAinteger64Interval::operator=(LogicalTimeInterval const& value) {
  _impl->setInterval(intervalOperand(value).getInterval());
  return *this;
}

// The addend is read out as a number before the Impl changes, so adding an interval to itself
// works: 4 becomes 8.
LogicalTimeInterval& HLAinteger64Interval::operator+=(LogicalTimeInterval const& addend) {
  *_impl += intervalOperand(addend).getInterval();
  return *this;
}

LogicalTimeInterval& HLAinteger64Interval::operator-=(LogicalTimeInterval const& subtrahend) {
  *_impl -= intervalOperand(subtrahend).getInterval();
  return *this;
}

// As for times, all five comparisons throw on an operand of another type, here
// InvalidLogicalTimeInterval.
bool HLAinteger64Interval::operator>(LogicalTimeInterval const& value) const {
  return getInterval() > intervalOperand(value).getInterval();
}
bool HLAinteger64Interval::operator<(LogicalTimeInterval const& value) const {
  return getInterval() < intervalOperand(value).getInterval();
}
bool HLAinteger64Interval::operator==(LogicalTimeInterval const& value) const {
  return getInterval() == intervalOperand(value).getInterval();
}
bool HLAinteger64Interval::operator>=(LogicalTimeInterval const& value) const {
  return getInterval() >= intervalOperand(value).getInterval();
}
bool HLAinteger64Interval::operator<=(LogicalTimeInterval const& value) const {
  return getInterval() <= intervalOperand(value).getInterval();
}

// Both operands are times, so a mismatch raises InvalidLogicalTime although the target is an
// interval. Both casts are tested before the Impl is touched, and the order minuend, subtrahend
// decides the sign.
void HLAinteger64Interval::setToDifference(LogicalTime const& minuend, LogicalTime const& subtrahend) {
  HLAinteger64Time const* a = dynamic_cast<HLAinteger64Time const*>(&minuend);
  HLAinteger64Time const* b = dynamic_cast<HLAinteger64Time const*>(&subtrahend);
  if (!a || !b) throw InvalidLogicalTime(L"Values must be of type HLAinteger64Time");
  _impl->setToDifference(a->getTime(), b->getTime());
}

VariableLengthData HLAinteger64Interval::encode() const {
  char bytes[8];
  encodeValue(getInterval(), bytes);
  return VariableLengthData(bytes, 8);
}

size_t HLAinteger64Interval::encode(void* buffer, size_t bufferSize) const {
  if (bufferSize < 8 || !buffer) throw CouldNotEncode(L"Buffer too small");
  encodeValue(getInterval(), buffer);
  return 8;
}

size_t HLAinteger64Interval::encodedLength() const { return 8; }

// Same exact-size rule as for times. The 8 bytes carry no type mark, so an encoded time would
// decode here as an interval without an error.
void HLAinteger64Interval::decode(VariableLengthData const& encodedValue) {
  if (encodedValue.size() != 8 || !encodedValue.data()) throw CouldNotDecode(L"Data is the wrong size");
  _impl->setInterval(decodeValue(encodedValue.data()));
}

void HLAinteger64Interval::decode(void* buffer, size_t bufferSize) {
  if (bufferSize != 8 || !buffer) throw CouldNotDecode(L"Data is the wrong size");
  _impl->setInterval(decodeValue(buffer));
}

std::wstring HLAinteger64Interval::toString() const { return text(getInterval()); }
// Times and intervals report the same name, which is also the one the factory returns from
// getName.
std::wstring HLAinteger64Interval::implementationName() const { return HLAinteger64TimeName; }

long long HLAinteger64Interval::getInterval() const { return _impl->getInterval(); }
void HLAinteger64Interval::setInterval(long long value) { _impl->setInterval(value); }

HLAinteger64Interval& HLAinteger64Interval::operator=(HLAinteger64Interval const& value) {
  _impl->setInterval(value.getInterval());
  return *this;
}

HLAinteger64Interval::operator long long() const { return getInterval(); }

}  // namespace rti1516e

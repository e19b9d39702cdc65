/*
 * Implements the HLA logical time and interval classes as thin shells, each owning one
 * heap-allocated implementation object that holds the value. Operands arrive as abstract base
 * references, so they are first checked for the matching concrete class and then read as plain
 * doubles. Arithmetic and the special values, such as initial, final, zero and epsilon, are left
 * to the implementation objects. Both classes share the same helpers for the 8-byte encoding and
 * for text, so their wire and print formats agree.
 */
#include <QOR/qzutil/qzNetTypes.h>
#include <RTI/Exception.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>

#include <cstring>
#include <sstream>

#include "HLAfloat64TimeImpl.h"

namespace rti1516e {

namespace {
// 8 bytes of the HLAfloat64BE layout, no header.
void encodeValue(double value, void* buffer) {
  // The field type holds the value in network byte order, so its bytes can be copied out as they
  // are: 1.0 becomes 3F F0 followed by six zero bytes. memcpy is used because the caller's buffer
  // need not be aligned for a double.
  QORRti::DtNetFloat64 field(static_cast<double>(value));
  std::memcpy(buffer, &field, 8);
}

// Inverse of encodeValue. It reads exactly 8 bytes and has no size argument, so callers check the
// length first.
double decodeValue(void const* buffer) {
  QORRti::DtNetFloat64 field;
  std::memcpy(&field, buffer, 8);
  return static_cast<double>(static_cast<double>(field));
}

// Casting a pointer gives null on a mismatch, which lets the code throw the HLA exception instead
// of std::bad_cast. The result refers to the argument itself, not a copy, so it is valid only
// while the argument lives.
HLAfloat64Time const& timeOperand(LogicalTime const& value) {
  HLAfloat64Time const* time = dynamic_cast<HLAfloat64Time const*>(&value);
  if (!time) throw InvalidLogicalTime(L"Value must be of type HLAfloat64Time");
  return *time;
}

// Interval counterpart of timeOperand, with its own exception type so that callers can tell which
// kind of operand was wrong.
HLAfloat64Interval const& intervalOperand(LogicalTimeInterval const& value) {
  HLAfloat64Interval const* interval = dynamic_cast<HLAfloat64Interval const*>(&value);
  if (!interval) throw InvalidLogicalTimeInterval(L"Value must be of type HLAfloat64Interval");
  return *interval;
}

// Twenty significant digits exceed the 17 needed to tell any two doubles apart, so rounding noise
// shows: in the classic locale 0.1 prints as 0.10000000000000000555, while 2.0 prints as 2.
std::wstring text(double value) {
  std::wostringstream stream;
  stream.precision(20);
  stream << value;
  return stream.str();
}
}  // namespace

// Time

HLAfloat64Time::HLAfloat64Time() : _impl(new HLAfloat64TimeImpl) {}

HLAfloat64Time::HLAfloat64Time(double const& value) : _impl(new HLAfloat64TimeImpl(value)) {}

// A time of another class does not throw here, unlike in assignment: the new object then keeps the
// value its default implementation object starts with.
HLAfloat64Time::HLAfloat64Time(LogicalTime const& value) : _impl(new HLAfloat64TimeImpl) {
  if (HLAfloat64Time const* time = dynamic_cast<HLAfloat64Time const*>(&value)) _impl->setTime(time->getTime());
}

// Each copy gets its own implementation object; sharing the pointer would make both destructors
// delete it.
HLAfloat64Time::HLAfloat64Time(HLAfloat64Time const& value)
    : LogicalTime(), _impl(new HLAfloat64TimeImpl(value.getTime())) {}

HLAfloat64Time::~HLAfloat64Time() { delete _impl; }

void HLAfloat64Time::setInitial() { _impl->setInitial(); }
bool HLAfloat64Time::isInitial() const { return _impl->isInitial(); }
void HLAfloat64Time::setFinal() { _impl->setFinal(); }
bool HLAfloat64Time::isFinal() const { return _impl->isFinal(); }

// The operand is checked and read before anything is written, so a wrong type throws and leaves
// this time unchanged.
LogicalTime& HLAfloat64Time::operator=(LogicalTime const& value) {
  _impl->setTime(timeOperand(value).getTime());
  return *this;
}

// The type check runs before the implementation object is touched. Any limit on the resulting time
// is the business of its += operator.
LogicalTime& HLAfloat64Time::operator+=(LogicalTimeInterval const& addend) {
  *_impl += intervalOperand(addend).getInterval();
  return *this;
}

LogicalTime& HLAfloat64Time::operator-=(LogicalTimeInterval const& subtrahend) {
  *_impl -= intervalOperand(subtrahend).getInterval();
  return *this;
}

// These comparisons are exact, with no epsilon tolerance: a time of 0.30000000000000004 is greater
// than one of 0.3. If either value is NaN, all five return false.
bool HLAfloat64Time::operator>(LogicalTime const& value) const { return getTime() > timeOperand(value).getTime(); }
bool HLAfloat64Time::operator<(LogicalTime const& value) const { return getTime() < timeOperand(value).getTime(); }
bool HLAfloat64Time::operator==(LogicalTime const& value) const { return getTime() == timeOperand(value).getTime(); }
bool HLAfloat64Time::operator>=(LogicalTime const& value) const { return getTime() >= timeOperand(value).getTime(); }
bool HLAfloat64Time::operator<=(LogicalTime const& value) const { return getTime() <= timeOperand(value).getTime(); }

// VariableLengthData takes its own copy of the bytes, so the local array may go out of scope.
VariableLengthData HLAfloat64Time::encode() const {
  char bytes[8];
  encodeValue(getTime(), bytes);
  return VariableLengthData(bytes, 8);
}

// A larger buffer is accepted: with 16 bytes, the first 8 are written, the rest stay as they were,
// and 8 is returned.
size_t HLAfloat64Time::encode(void* buffer, size_t bufferSize) const {
  if (bufferSize < 8 || !buffer) throw CouldNotEncode(L"Buffer too small");
  encodeValue(getTime(), buffer);
  return 8;
}

size_t HLAfloat64Time::encodedLength() const { return 8; }

// Unlike encoding into a buffer, decoding wants the exact size, so 7 or 9 bytes both throw. The
// old value survives a failure because the check comes first.
void HLAfloat64Time::decode(VariableLengthData const& encodedLogicalTime) {
  if (encodedLogicalTime.size() != 8 || !encodedLogicalTime.data()) throw CouldNotDecode(L"Data is the wrong size");
  _impl->setTime(decodeValue(encodedLogicalTime.data()));
}

void HLAfloat64Time::decode(void* buffer, size_t bufferSize) {
  if (bufferSize != 8 || !buffer) throw CouldNotDecode(L"Data is the wrong size");
  _impl->setTime(decodeValue(buffer));
}

std::wstring HLAfloat64Time::toString() const { return text(getTime()); }
std::wstring HLAfloat64Time::implementationName() const { return HLAfloat64TimeName; }

double HLAfloat64Time::getTime() const { return _impl->getTime(); }
void HLAfloat64Time::setTime(double value) { _impl->setTime(value); }

// Copies the value, not the pointer. A memberwise assignment would leak this object's
// implementation and leave two owners of the other one.
HLAfloat64Time& HLAfloat64Time::operator=(HLAfloat64Time const& value) {
  _impl->setTime(value.getTime());
  return *this;
}

HLAfloat64Time::operator double() const { return getTime(); }

// Interval

HLAfloat64Interval::HLAfloat64Interval() : _impl(new HLAfloat64IntervalImpl) {}

HLAfloat64Interval::HLAfloat64Interval(double value) : _impl(new HLAfloat64IntervalImpl(value)) {}

// As with times, an interval of another class is ignored and the default value stays.
HLAfloat64Interval::HLAfloat64Interval(LogicalTimeInterval const& value) : _impl(new HLAfloat64IntervalImpl) {
  if (HLAfloat64Interval const* interval = dynamic_cast<HLAfloat64Interval const*>(&value))
    _impl->setInterval(interval->getInterval());
}

HLAfloat64Interval::HLAfloat64Interval(HLAfloat64Interval const& value)
    : LogicalTimeInterval(), _impl(new HLAfloat64IntervalImpl(value.getInterval())) {}

HLAfloat64Interval::~HLAfloat64Interval() { delete _impl; }

void HLAfloat64Interval::setZero() { _impl->setZero(); }
bool HLAfloat64Interval::isZero() const { return _impl->isZero(); }
void HLAfloat64Interval::setEpsilon() { _impl->setEpsilon(); }
bool HLAfloat64Interval::isEpsilon() const { return _impl->isEpsilon(); }

// Throws for a foreign interval class before the stored value changes.
LogicalTimeInterval& HLAfloat64Interval::operator=(LogicalTimeInterval const& value) {
  _impl->setInterval(intervalOperand(value).getInterval());
  return *this;
}

LogicalTimeInterval& HLAfloat64Interval::operator+=(LogicalTimeInterval const& addend) {
  *_impl += intervalOperand(addend).getInterval();
  return *this;
}

LogicalTimeInterval& HLAfloat64Interval::operator-=(LogicalTimeInterval const& subtrahend) {
  *_impl -= intervalOperand(subtrahend).getInterval();
  return *this;
}

// Exact comparison of the two doubles, as for times; an operand of another class throws instead of
// comparing unequal.
bool HLAfloat64Interval::operator>(LogicalTimeInterval const& value) const {
  return getInterval() > intervalOperand(value).getInterval();
}
bool HLAfloat64Interval::operator<(LogicalTimeInterval const& value) const {
  return getInterval() < intervalOperand(value).getInterval();
}
bool HLAfloat64Interval::operator==(LogicalTimeInterval const& value) const {
  return getInterval() == intervalOperand(value).getInterval();
}
bool HLAfloat64Interval::operator>=(LogicalTimeInterval const& value) const {
  return getInterval() >= intervalOperand(value).getInterval();
}
bool HLAfloat64Interval::operator<=(LogicalTimeInterval const& value) const {
  return getInterval() <= intervalOperand(value).getInterval();
}

// Both operands are checked before the interval changes. The order matters: for 7.5 and 5.0 the
// implementation receives 7.5 as the minuend, and swapping them would reverse the sense of the
// difference.
void HLAfloat64Interval::setToDifference(LogicalTime const& minuend, LogicalTime const& subtrahend) {
  HLAfloat64Time const* a = dynamic_cast<HLAfloat64Time const*>(&minuend);
  HLAfloat64Time const* b = dynamic_cast<HLAfloat64Time const*>(&subtrahend);
  if (!a || !b) throw InvalidLogicalTime(L"Values must be of type HLAfloat64Time");
  _impl->setToDifference(a->getTime(), b->getTime());
}

VariableLengthData HLAfloat64Interval::encode() const {
  char bytes[8];
  encodeValue(getInterval(), bytes);
  return VariableLengthData(bytes, 8);
}

size_t HLAfloat64Interval::encode(void* buffer, size_t bufferSize) const {
  if (bufferSize < 8 || !buffer) throw CouldNotEncode(L"Buffer too small");
  encodeValue(getInterval(), buffer);
  return 8;
}

size_t HLAfloat64Interval::encodedLength() const { return 8; }

// The encoding carries no type mark, so the 8 bytes of a time would be accepted here as an
// interval; the caller must know which one it holds.
void HLAfloat64Interval::decode(VariableLengthData const& encodedValue) {
  if (encodedValue.size() != 8 || !encodedValue.data()) throw CouldNotDecode(L"Data is the wrong size");
  _impl->setInterval(decodeValue(encodedValue.data()));
}

void HLAfloat64Interval::decode(void* buffer, size_t bufferSize) {
  if (bufferSize != 8 || !buffer) throw CouldNotDecode(L"Data is the wrong size");
  _impl->setInterval(decodeValue(buffer));
}

std::wstring HLAfloat64Interval::toString() const { return text(getInterval()); }
// Intervals report the same name as times, because the name stands for the pair of classes and
// matches the factory's getName().
std::wstring HLAfloat64Interval::implementationName() const { return HLAfloat64TimeName; }

double HLAfloat64Interval::getInterval() const { return _impl->getInterval(); }
void HLAfloat64Interval::setInterval(double value) { _impl->setInterval(value); }

// Value copy for the same ownership reason as in the time class; self-assignment just rewrites the
// same number.
HLAfloat64Interval& HLAfloat64Interval::operator=(HLAfloat64Interval const& value) {
  _impl->setInterval(value.getInterval());
  return *this;
}

HLAfloat64Interval::operator double() const { return getInterval(); }

}  // namespace rti1516e

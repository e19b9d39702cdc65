/*
 * Turns calls on the public time, interval and factory classes into operations on a plain 8-octet
 * value. A member that takes another time or interval first has DtTime64 check the operand's
 * dynamic type, then reads its value and hands it to the object behind _impl, which stores it or
 * does the arithmetic. Each public time or interval owns one such object, allocated in its
 * constructors and deleted in its destructor; copies take over the value, not the pointer. Checks
 * on operands and buffers run before anything is stored, so a refused call leaves the target's
 * earlier value in place.
 */
#pragma once

// The two standard 64-bit time representations, HLAfloat64 and HLAinteger64, differ only in their value
// type, wire codec, text form, special values and arithmetic rules. Everything else is written once here:
// the implementation objects' common part, and the members of the public time, interval and factory
// classes, which a representation's sources define with DT_TIME64_TIME_MEMBERS, DT_TIME64_INTERVAL_MEMBERS
// and DT_TIME64_FACTORY_MEMBERS from a representation class Rep that gives:
//   Value, Time, Interval                   the value type and the public classes;
//   put(Value, void*), get(void const*)     the 8 wire octets;
//   text(Value)                             the text of toString();
//   name(), intervalName()                  the implementation name and the interval class's name.

#include <RTI/Exception.h>
#include <RTI/LogicalTime.h>
#include <RTI/LogicalTimeInterval.h>
#include <RTI/VariableLengthData.h>

#include <memory>
#include <string>

namespace rti1516e {

// The value behind a time; Impl gives the special values and the checked arithmetic.
template <class Impl, typename V>
class DtTimeImplBase {
 public:
  // Starts at the initial time. The public constructor that takes a LogicalTime relies on this: it
  // builds the zero value first and replaces it when the argument is of its own class, so a time
  // of another class yields the initial time there, whereas assigning such a time throws.
  DtTimeImplBase() : myTime(Impl::theZero) {}
  // The public copy constructor comes through here with value.getTime(), which gives the copy an
  // implementation object of its own. Being explicit, it keeps a bare number from turning silently
  // into an implementation object.
  explicit DtTimeImplBase(V const& value) : myTime(value) {}

  // A derived class's implicit copy assignment hides this operator, so Impl has to bring it in
  // with a using-declaration or offer its own for the public operator=, which assigns a bare value
  // to *_impl.
  Impl& operator=(V const& value) {
    myTime = value;
    // The cast is valid because Impl derives from DtTimeImplBase<Impl, V>; a class that named some
    // other type as Impl would make it undefined behaviour. Returning Impl rather than the base
    // keeps the arithmetic operators reachable on the result.
    return static_cast<Impl&>(*this);
  }

  // Impl::theZero is looked up when this member is instantiated, not when the base class is, so
  // Impl may still be incomplete where it names this class as its base.
  void setInitial() { myTime = Impl::theZero; }
  // An exact comparison with no tolerance: a floating-point time that arithmetic has left a tiny
  // fraction away from theZero is not initial.
  bool isInitial() const { return myTime == Impl::theZero; }
  // The final time is an ordinary value of V, not a separate flag. It therefore travels through
  // getTime(), copying and the wire octets like any other value, and a V without a real infinity
  // gives up one of its values to stand for it.
  void setFinal() { myTime = Impl::thePositiveInfinity; }
  // True however the value got here, whether by setFinal(), setTime() or decoding. If V is
  // floating point, a NaN equals nothing, so it is neither initial nor final.
  bool isFinal() const { return myTime == Impl::thePositiveInfinity; }
  V getTime() const { return myTime; }
  // Stores the value as given, with no range check; the checks belong to Impl's arithmetic.
  // Decoding ends here, after the buffer's size has been accepted.
  void setTime(V value) { myTime = value; }

 protected:
  // The whole state of a time, set by both constructors so that it is never indeterminate. It is
  // protected so that Impl's arithmetic can work on it directly; a change there should keep
  // thePositiveInfinity meaning final, as isFinal() looks at nothing else.
  V myTime;
};

// The value behind an interval; Impl gives the special values and the checked arithmetic.
template <class Impl, typename V>
class DtIntervalImplBase {
 public:
  // Zero is the neutral starting point: adding a default interval is meant to move nothing. As
  // with times, the public constructor from a LogicalTimeInterval keeps this zero when its
  // argument is of another class.
  DtIntervalImplBase() : myInterval(Impl::theZero) {}
  explicit DtIntervalImplBase(V const& value) : myInterval(value) {}

  // Hidden by Impl's implicit copy assignment just as the time version is, so Impl must make it
  // visible for the public assignment from a LogicalTimeInterval.
  Impl& operator=(V const& value) {
    myInterval = value;
    return static_cast<Impl&>(*this);
  }

  // Also the second step of the factory's makeZero(), which applies it to an interval that is zero
  // already; the call keeps that path the same as makeEpsilon().
  void setZero() { myInterval = Impl::theZero; }
  bool isZero() const { return myInterval == Impl::theZero; }
  // The size of the smallest step is Impl's choice. Code that needs it should go through here or
  // makeEpsilon() rather than assume a number, since the two representations need not agree on it.
  void setEpsilon() { myInterval = Impl::theEpsilon; }
  // Tests for exactly one epsilon, not for a small interval: if theEpsilon is 1, an interval of 2
  // is neither zero nor epsilon.
  bool isEpsilon() const { return myInterval == Impl::theEpsilon; }
  V getInterval() const { return myInterval; }
  // No check of sign or range is made, so a negative value is kept as given.
  void setInterval(V value) { myInterval = value; }

 protected:
  // The whole state of an interval. Impl's setToDifference(a, b) and its += and -= are the places
  // where this value is computed rather than simply stored.
  V myInterval;
};

// The parts of the public classes' members that do not depend on the class names.
template <class Rep>
struct DtTime64 {
  // These three come from Rep, while the member macros take the class names again as arguments,
  // because a macro needs the bare name to define members. Both must name the same classes: the
  // macros call getTime() and getInterval() on what the functions below return.
  typedef typename Rep::Value Value;
  typedef typename Rep::Time Time;
  typedef typename Rep::Interval Interval;

  // The result refers to the caller's object and is good only while that object lives; the macros
  // read the value from it within the same expression.
  static Time const& timeOperand(LogicalTime const& value) {
    // Casting a pointer gives null on a mismatch, where casting a reference would throw
    // std::bad_cast, so the failure can be reported with the API's own exception. An object of a
    // class derived from Time passes as well.
    Time const* time = dynamic_cast<Time const*>(&value);
    // Rep::name() has to return a std::wstring: a wide literal plus another plain wide string
    // would not compile.
    if (!time) throw InvalidLogicalTime(L"Value must be of type " + Rep::name());
    return *time;
  }

  static Interval const& intervalOperand(LogicalTimeInterval const& value) {
    Interval const* interval = dynamic_cast<Interval const*>(&value);
    // Uses intervalName() because name() is shared: the public time, interval and factory all
    // report it as their implementation's name, so it would not tell the caller that an interval
    // was expected.
    if (!interval) throw InvalidLogicalTimeInterval(L"Value must be of type " + Rep::intervalName());
    return *interval;
  }

  // Serves both operands of setToDifference(), hence the plural in its message. For a minuend of
  // 10 and a subtrahend of 4, the macro reads a = 10 and b = 4 through here and then passes them
  // on in that order. Since both reads come first, a wrong second operand leaves the interval
  // unchanged.
  static Time const& minuend(LogicalTime const& value) {
    Time const* time = dynamic_cast<Time const*>(&value);
    if (!time) throw InvalidLogicalTime(L"Values must be of type " + Rep::name());
    return *time;
  }

  static VariableLengthData encode(Value value) {
    // Exactly the size Rep::put() fills; a representation with a longer wire form would overrun
    // it, and the 8s below and in encodedLength() would have to change together with it.
    char bytes[8];
    Rep::put(value, bytes);
    // The array ends with this function, so the result must hold its own octets; constructing from
    // a pointer and a size copies them.
    return VariableLengthData(bytes, 8);
  }

  // A null buffer is refused as too small: writing through it would crash.
  static size_t encode(Value value, void* buffer, size_t bufferSize) {
    // A larger buffer is welcome: with 20 octets the first 8 are written and the other 12 stay as
    // they were. With 7, nothing is written at all.
    if (bufferSize < 8 || !buffer) throw CouldNotEncode(L"Buffer too small");
    Rep::put(value, buffer);
    // The count of octets written, not the buffer's size, and the same number encodedLength()
    // gives. A caller packing values one after another can advance by it, from offset 0 to 8 to
    // 16.
    return 8;
  }

  // A null buffer is refused as the wrong size: reading through it would crash.
  static Value decode(void const* buffer, size_t bufferSize) {
    // Stricter than encoding, which takes any size from 8 up. To read two values packed into 16
    // octets, the caller must pass each one with a size of 8; passing 16 is refused, as is an
    // empty VariableLengthData with its size of 0.
    if (bufferSize != 8 || !buffer) throw CouldNotDecode(L"Data is the wrong size");
    // Only the length has been tested at this point; what a given pattern of octets means is left
    // to Rep::get().
    return Rep::get(buffer);
  }

  // The setter is named through the base class, but a pointer to a virtual member still dispatches
  // on the object, so &LogicalTime::setFinal runs Time::setFinal. One function can thus serve both
  // makeInitial() and makeFinal().
  static std::unique_ptr<LogicalTime> newTime(void (LogicalTime::*set)()) {
    // Owned from the start, so the time is freed if the setter throws. The call below dereferences
    // first because unique_ptr has no ->* operator, and needs the outer parentheses because a call
    // binds tighter than .* does.
    std::unique_ptr<LogicalTime> time(new Time);
    ((*time).*set)();
    return time;
  }

  // For makeEpsilon() the new interval starts at theZero, then the setter passed in replaces that
  // with theEpsilon.
  static std::unique_ptr<LogicalTimeInterval> newInterval(void (LogicalTimeInterval::*set)()) {
    std::unique_ptr<LogicalTimeInterval> interval(new Interval);
    ((*interval).*set)();
    return interval;
  }
};

}  // namespace rti1516e

// The five comparisons of Class with an operand of the same kind: lhs (this object's value, or its
// implementation object where that compares) against the operand's value that read() gives. A representation's
// source defines them next to its members.
#define DT_TIME64_COMPARISON(Class, Operand, op, lhs, read, check, Rep) \
  bool Class::operator op(Operand const& value) const { return lhs op DtTime64<Rep>::check(value).read(); }
// Here lhs is an expression, read a method name without parentheses, and check the DtTime64
// function that tests the operand. With getTime(), getTime and timeOperand, the < line becomes
// getTime() < DtTime64<Rep>::timeOperand(value).getTime(). As lhs is pasted in without
// parentheses, it must bind tighter than a comparison. An operand of another class makes the
// comparison throw rather than return false.
#define DT_TIME64_COMPARISONS(Class, Operand, lhs, read, check, Rep) \
  DT_TIME64_COMPARISON(Class, Operand, >, lhs, read, check, Rep)     \
  DT_TIME64_COMPARISON(Class, Operand, <, lhs, read, check, Rep)     \
  DT_TIME64_COMPARISON(Class, Operand, ==, lhs, read, check, Rep)    \
  DT_TIME64_COMPARISON(Class, Operand, >=, lhs, read, check, Rep)    \
  DT_TIME64_COMPARISON(Class, Operand, <=, lhs, read, check, Rep)

// Members of the public time class Time (value type Value, implementation TimeImpl, representation Rep).
#define DT_TIME64_TIME_MEMBERS(Time, Value, TimeImpl, Rep)                                                          \
  Time::Time() : _impl(new TimeImpl) {}                                                                             \
  Time::Time(Value const& value) : _impl(new TimeImpl(value)) {}                                                    \
  Time::Time(LogicalTime const& value) : _impl(new TimeImpl) {                                                      \
    if (Time const* time = dynamic_cast<Time const*>(&value)) _impl->setTime(time->getTime());                      \
  }                                                                                                                 \
  Time::Time(Time const& value) : LogicalTime(), _impl(new TimeImpl(value.getTime())) {}                            \
  Time::~Time() { delete _impl; }                                                                                   \
  void Time::setInitial() { _impl->setInitial(); }                                                                  \
  bool Time::isInitial() const { return _impl->isInitial(); }                                                       \
  void Time::setFinal() { _impl->setFinal(); }                                                                      \
  bool Time::isFinal() const { return _impl->isFinal(); }                                                           \
  LogicalTime& Time::operator=(LogicalTime const& value) {                                                          \
    *_impl = DtTime64<Rep>::timeOperand(value).getTime();                                                           \
    return *this;                                                                                                   \
  }                                                                                                                 \
  LogicalTime& Time::operator+=(LogicalTimeInterval const& addend) {                                                \
    *_impl += DtTime64<Rep>::intervalOperand(addend).getInterval();                                                 \
    return *this;                                                                                                   \
  }                                                                                                                 \
  LogicalTime& Time::operator-=(LogicalTimeInterval const& subtrahend) {                                            \
    *_impl -= DtTime64<Rep>::intervalOperand(subtrahend).getInterval();                                             \
    return *this;                                                                                                   \
  }                                                                                                                 \
  VariableLengthData Time::encode() const { return DtTime64<Rep>::encode(getTime()); }                              \
  size_t Time::encode(void* buffer, size_t bufferSize) const {                                                      \
    return DtTime64<Rep>::encode(getTime(), buffer, bufferSize);                                                    \
  }                                                                                                                 \
  size_t Time::encodedLength() const { return 8; }                                                                  \
  void Time::decode(VariableLengthData const& encoded) {                                                            \
    _impl->setTime(DtTime64<Rep>::decode(encoded.data(), encoded.size()));                                          \
  }                                                                                                                 \
  void Time::decode(void* buffer, size_t bufferSize) { _impl->setTime(DtTime64<Rep>::decode(buffer, bufferSize)); } \
  std::wstring Time::toString() const { return Rep::text(getTime()); }                                              \
  std::wstring Time::implementationName() const { return Rep::name(); }                                             \
  Value Time::getTime() const { return _impl->getTime(); }                                                          \
  void Time::setTime(Value value) { _impl->setTime(value); }                                                        \
  Time& Time::operator=(Time const& value) {                                                                        \
    *_impl = *value._impl;                                                                                          \
    return *this;                                                                                                   \
  }                                                                                                                 \
  Time::operator Value() const { return getTime(); }

// Members of the public interval class Interval.
#define DT_TIME64_INTERVAL_MEMBERS(Interval, Value, IntervalImpl, Rep)                                                 \
  Interval::Interval() : _impl(new IntervalImpl) {}                                                                    \
  Interval::Interval(Value value) : _impl(new IntervalImpl(value)) {}                                                  \
  Interval::Interval(LogicalTimeInterval const& value) : _impl(new IntervalImpl) {                                     \
    if (Interval const* interval = dynamic_cast<Interval const*>(&value)) _impl->setInterval(interval->getInterval()); \
  }                                                                                                                    \
  Interval::Interval(Interval const& value) : LogicalTimeInterval(), _impl(new IntervalImpl(value.getInterval())) {}   \
  Interval::~Interval() { delete _impl; }                                                                              \
  void Interval::setZero() { _impl->setZero(); }                                                                       \
  bool Interval::isZero() const { return _impl->isZero(); }                                                            \
  void Interval::setEpsilon() { _impl->setEpsilon(); }                                                                 \
  bool Interval::isEpsilon() const { return _impl->isEpsilon(); }                                                      \
  LogicalTimeInterval& Interval::operator=(LogicalTimeInterval const& value) {                                         \
    *_impl = DtTime64<Rep>::intervalOperand(value).getInterval();                                                      \
    return *this;                                                                                                      \
  }                                                                                                                    \
  LogicalTimeInterval& Interval::operator+=(LogicalTimeInterval const& addend) {                                       \
    *_impl += DtTime64<Rep>::intervalOperand(addend).getInterval();                                                    \
    return *this;                                                                                                      \
  }                                                                                                                    \
  LogicalTimeInterval& Interval::operator-=(LogicalTimeInterval const& subtrahend) {                                   \
    *_impl -= DtTime64<Rep>::intervalOperand(subtrahend).getInterval();                                                \
    return *this;                                                                                                      \
  }                                                                                                                    \
  void Interval::setToDifference(LogicalTime const& minuend, LogicalTime const& subtrahend) {                          \
    Value a = DtTime64<Rep>::minuend(minuend).getTime();                                                               \
    Value b = DtTime64<Rep>::minuend(subtrahend).getTime();                                                            \
    _impl->setToDifference(a, b);                                                                                      \
  }                                                                                                                    \
  VariableLengthData Interval::encode() const { return DtTime64<Rep>::encode(getInterval()); }                         \
  size_t Interval::encode(void* buffer, size_t bufferSize) const {                                                     \
    return DtTime64<Rep>::encode(getInterval(), buffer, bufferSize);                                                   \
  }                                                                                                                    \
  size_t Interval::encodedLength() const { return 8; }                                                                 \
  void Interval::decode(VariableLengthData const& encoded) {                                                           \
    _impl->setInterval(DtTime64<Rep>::decode(encoded.data(), encoded.size()));                                         \
  }                                                                                                                    \
  void Interval::decode(void* buffer, size_t bufferSize) {                                                             \
    _impl->setInterval(DtTime64<Rep>::decode(buffer, bufferSize));                                                     \
  }                                                                                                                    \
  std::wstring Interval::toString() const { return Rep::text(getInterval()); }                                         \
  std::wstring Interval::implementationName() const { return Rep::name(); }                                            \
  Value Interval::getInterval() const { return _impl->getInterval(); }                                                 \
  void Interval::setInterval(Value value) { _impl->setInterval(value); }                                               \
  Interval& Interval::operator=(Interval const& value) {                                                               \
    *_impl = *value._impl;                                                                                             \
    return *this;                                                                                                      \
  }                                                                                                                    \
  Interval::operator Value() const { return getInterval(); }

// Members of the public factory class Factory.
#define DT_TIME64_FACTORY_MEMBERS(Factory, Time, Interval, Value, Rep)                                             \
  Factory::Factory() {}                                                                                            \
  Factory::~Factory() {}                                                                                           \
  std::unique_ptr<LogicalTime> Factory::makeInitial() { return DtTime64<Rep>::newTime(&LogicalTime::setInitial); } \
  std::unique_ptr<LogicalTime> Factory::makeFinal() { return DtTime64<Rep>::newTime(&LogicalTime::setFinal); }     \
  std::unique_ptr<LogicalTimeInterval> Factory::makeZero() {                                                       \
    return DtTime64<Rep>::newInterval(&LogicalTimeInterval::setZero);                                              \
  }                                                                                                                \
  std::unique_ptr<LogicalTimeInterval> Factory::makeEpsilon() {                                                    \
    return DtTime64<Rep>::newInterval(&LogicalTimeInterval::setEpsilon);                                           \
  }                                                                                                                \
  std::unique_ptr<LogicalTime> Factory::decodeLogicalTime(VariableLengthData const& encoded) {                     \
    std::unique_ptr<LogicalTime> time(new Time);                                                                   \
    time->decode(encoded);                                                                                         \
    return time;                                                                                                   \
  }                                                                                                                \
  std::unique_ptr<LogicalTime> Factory::decodeLogicalTime(void* buffer, size_t bufferSize) {                       \
    std::unique_ptr<LogicalTime> time(new Time);                                                                   \
    time->decode(buffer, bufferSize);                                                                              \
    return time;                                                                                                   \
  }                                                                                                                \
  std::unique_ptr<LogicalTimeInterval> Factory::decodeLogicalTimeInterval(VariableLengthData const& encoded) {     \
    std::unique_ptr<LogicalTimeInterval> interval(new Interval);                                                   \
    interval->decode(encoded);                                                                                     \
    return interval;                                                                                               \
  }                                                                                                                \
  std::unique_ptr<LogicalTimeInterval> Factory::decodeLogicalTimeInterval(void* buffer, size_t bufferSize) {       \
    std::unique_ptr<LogicalTimeInterval> interval(new Interval);                                                   \
    interval->decode(buffer, bufferSize);                                                                          \
    return interval;                                                                                               \
  }                                                                                                                \
  std::wstring Factory::getName() const { return Rep::name(); }                                                    \
  std::unique_ptr<Time> Factory::makeLogicalTime(Value value) { return std::unique_ptr<Time>(new Time(value)); }   \
  std::unique_ptr<Interval> Factory::makeLogicalTimeInterval(Value value) {                                        \
    return std::unique_ptr<Interval>(new Interval(value));                                                         \
  }

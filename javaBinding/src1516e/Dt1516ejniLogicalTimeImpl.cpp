/*
 * Implements a logical time and a logical time interval whose values live in Java objects,
 * forwarding each operation through JNI helpers. An operation that changes a value does not edit
 * the Java object: it obtains another one, from Java arithmetic or from the factory, and swaps it
 * in with replaceWith. Arithmetic looks for a Java exception before the swap, so a failed
 * operation leaves the old value. Operands typed as the standard's base classes first pass a cast
 * that refuses other implementations. Both classes use their factory through a pointer, which must
 * stay valid as long as they do.
 */
#include "Dt1516ejniLogicalTimeImpl.h"

#include <RTI/VariableLengthData.h>

#include <climits>
#include <cstring>

#include "1516ejniCommon.h"
#include "Dt1516ejniLogicalTimeFactoryImpl.h"
#include "jrtiJavaCalls.h"

namespace {

// Shared by add and subtract of a time: an interval goes in and a time comes out. The next
// descriptor also takes an interval but returns one, as subtract of an interval does.
char const* const theTimeSignature = "(Lhla/rti1516e/LogicalTimeInterval;)Lhla/rti1516e/LogicalTime;";
char const* const theIntervalSignature = "(Lhla/rti1516e/LogicalTimeInterval;)Lhla/rti1516e/LogicalTimeInterval;";
wchar_t const* const theTimeToStringError = L"ERROR: in Dt1516ejniLogicalTimeImpl::toString()";
wchar_t const* const theIntervalToStringError = L"ERROR: in Dt1516ejniLogicalTimeIntervalImpl::toString()";

using LocalRef = jrtiDetail::LocalRef;

// Gate for operands of the standard's base type: another implementation has no Java object to pass
// on, so it is refused before any JNI call. The reference form of dynamic_cast would throw
// std::bad_cast, which is not an exception of the standard.
Dt1516ejniLogicalTimeImpl const& javaTime(rti1516e::LogicalTime const& time) {
  auto const* java = dynamic_cast<Dt1516ejniLogicalTimeImpl const*>(&time);
  if (java == nullptr) throw rti1516e::InvalidLogicalTime(L"not a logical time of this time library");
  return *java;
}

Dt1516ejniLogicalTimeIntervalImpl const& javaInterval(rti1516e::LogicalTimeInterval const& interval) {
  auto const* java = dynamic_cast<Dt1516ejniLogicalTimeIntervalImpl const*>(&interval);
  if (java == nullptr) throw rti1516e::InvalidLogicalTimeInterval(L"not a logical time interval of this time library");
  return *java;
}

// Decodes the bytes through the factory; a value that cannot be decoded is refused, whatever the exception level.
template <class Decode>
jobject decodeOrThrow(JNIEnv* env, void* buffer, size_t size, Decode decode) {
  // Tested before decoding so that a missing environment is told apart from bad bytes: the first
  // is an InternalError, the second a CouldNotDecode.
  if (env == nullptr) throw rti1516e::InternalError(L"no Java environment to decode in");
  jobject decoded = decode(static_cast<char*>(buffer), size);
  // The factory returns null when the exception level only reports a failure, and this turns it
  // into a throw all the same. Eight undecodable bytes give the text "the time implementation
  // could not decode 8 bytes".
  if (decoded == nullptr)
    throw rti1516e::CouldNotDecode(L"the time implementation could not decode " + std::to_wstring(size) + L" bytes");
  return decoded;
}

}  // namespace

// ---- the time ----

Dt1516ejniLogicalTimeImpl::Dt1516ejniLogicalTimeImpl(Dt1516ejniLogicalTimeFactoryImpl* factory, jobject javaTime)
    : myTime(javaTime), myFactory(factory) {}

// The factory is left alone, because other times and intervals share it.
Dt1516ejniLogicalTimeImpl::~Dt1516ejniLogicalTimeImpl() noexcept {}

void Dt1516ejniLogicalTimeImpl::setInitial() {
  JNIEnv* env = jrti_get_environment(true);
  // The factory call returns a local reference, and replaceWith makes it the value held from now
  // on.
  myTime.replaceWith(env, myFactory->jmakeInitial());
}

bool Dt1516ejniLogicalTimeImpl::isInitial() const { return jrtiCallBoolean(myTime.get(), "isInitial"); }

void Dt1516ejniLogicalTimeImpl::setFinal() {
  JNIEnv* env = jrti_get_environment(true);
  myTime.replaceWith(env, myFactory->jmakeFinal());
}

bool Dt1516ejniLogicalTimeImpl::isFinal() const { return jrtiCallBoolean(myTime.get(), "isFinal"); }

rti1516e::LogicalTime& Dt1516ejniLogicalTimeImpl::operator=(rti1516e::LogicalTime const& value) {
  if (&value == this) return *this;
  // The cast result has the concrete type, so this picks the overload below and does not recurse.
  // A foreign time leaves here as InvalidLogicalTime.
  return operator=(javaTime(value));
}

Dt1516ejniLogicalTimeImpl& Dt1516ejniLogicalTimeImpl::operator=(Dt1516ejniLogicalTimeImpl const& value) {
  // Self-assignment changes nothing, and the early return saves the Java calls of a copy.
  if (&value == this) return *this;
  JNIEnv* env = jrti_get_environment(true);
  if (env == nullptr) return *this;
  // The copy of the other's value itself: reaching it by arithmetic on this value would round it away.
  myTime.replaceWith(env, myFactory->jmakeTimeCopy(value.javaTimeImpl()));
  return *this;
}

// Returns a local reference and does not look for a Java exception itself; the caller has to do so
// before using the result, as setToDifference does.
jobject Dt1516ejniLogicalTimeImpl::distance(Dt1516ejniLogicalTimeImpl const& other) const {
  JNIEnv* env = jrti_get_environment(true);
  return jrtiCallWithObject(env, myTime.get(), "distance",
                            "(Lhla/rti1516e/LogicalTime;)Lhla/rti1516e/LogicalTimeInterval;", other.javaTimeImpl());
}

rti1516e::LogicalTime& Dt1516ejniLogicalTimeImpl::operator+=(rti1516e::LogicalTimeInterval const& addend) {
  // The operand is checked before the environment, so an interval of another implementation is
  // refused even on a thread that has no environment.
  Dt1516ejniLogicalTimeIntervalImpl const& interval = javaInterval(addend);
  JNIEnv* env = jrti_get_environment(true);
  if (env == nullptr) return *this;
  jobject sum = jrtiCallWithObject(env, myTime.get(), "add", theTimeSignature, interval.javaTimeIntervalImpl());
  // Must run before the swap: while an exception is pending, sum is no usable reference. On
  // failure the time keeps its old value. The null pointer only carries the C++ type that the Java
  // exception is turned into.
  if (jrtiReportChain(env, "hla/rti1516e/exceptions/IllegalTimeArithmetic",
                      static_cast<rti1516e::InvalidLogicalTimeInterval*>(nullptr)))
    return *this;
  myTime.replaceWith(env, sum);
  return *this;
}

rti1516e::LogicalTime& Dt1516ejniLogicalTimeImpl::operator-=(rti1516e::LogicalTimeInterval const& subtrahend) {
  Dt1516ejniLogicalTimeIntervalImpl const& interval = javaInterval(subtrahend);
  JNIEnv* env = jrti_get_environment(true);
  if (env == nullptr) return *this;
  jobject difference =
      jrtiCallWithObject(env, myTime.get(), "subtract", theTimeSignature, interval.javaTimeIntervalImpl());
  // Both Java exceptions blame the operand and become InvalidLogicalTimeInterval. When neither
  // they nor others occurred, the difference is swapped in: 10 minus 3 leaves the time at 7.
  if (jrtiReportChain(env, "hla/rti1516e/exceptions/IllegalTimeArithmetic",
                      static_cast<rti1516e::InvalidLogicalTimeInterval*>(nullptr),
                      "hla/rti1516e/exceptions/InvalidLogicalTimeInterval",
                      static_cast<rti1516e::InvalidLogicalTimeInterval*>(nullptr)))
    return *this;
  myTime.replaceWith(env, difference);
  return *this;
}

// Basis of the five comparison operators, which look only at the sign of the result, as the Java
// compareTo contract promises nothing about its size. For 3 against 5 it is negative, so < and <=
// hold and the other three do not.
int Dt1516ejniLogicalTimeImpl::compareTo(Dt1516ejniLogicalTimeImpl const& other) const {
  return jrtiCallCompareTo(myTime.get(), other.javaTimeImpl(), -1, "hla/rti1516e/exceptions/InvalidLogicalTime",
                           static_cast<rti1516e::InvalidLogicalTime*>(nullptr));
}

bool Dt1516ejniLogicalTimeImpl::operator>(rti1516e::LogicalTime const& value) const {
  return compareTo(javaTime(value)) > 0;
}
bool Dt1516ejniLogicalTimeImpl::operator<(rti1516e::LogicalTime const& value) const {
  return compareTo(javaTime(value)) < 0;
}
// Equality is that of the Java values, not of the object references. Comparing with a time of
// another implementation throws InvalidLogicalTime; it does not answer false.
bool Dt1516ejniLogicalTimeImpl::operator==(rti1516e::LogicalTime const& value) const {
  return compareTo(javaTime(value)) == 0;
}
bool Dt1516ejniLogicalTimeImpl::operator>=(rti1516e::LogicalTime const& value) const {
  return compareTo(javaTime(value)) >= 0;
}
bool Dt1516ejniLogicalTimeImpl::operator<=(rti1516e::LogicalTime const& value) const {
  return compareTo(javaTime(value)) <= 0;
}

size_t Dt1516ejniLogicalTimeImpl::encodedLength() const { return jrtiCallEncodedLength(myTime.get()); }

rti1516e::VariableLengthData Dt1516ejniLogicalTimeImpl::encode() const {
  rti1516e::VariableLengthData data;
  size_t const length = encodedLength();
  // The bytes are handed over only for the duration of the callback, so setData has to copy them
  // there. If the callback is not run, the returned data stays empty.
  jrtiCallEncode(myTime.get(), length, [&](jbyte const* bytes) { data.setData(bytes, length); });
  return data;
}

size_t Dt1516ejniLogicalTimeImpl::encode(void* buffer, size_t bufferSize) const {
  size_t const length = encodedLength();
  // The size is checked before any byte is written. With an encoded length of 8, a buffer of 4
  // throws and a buffer of 16 receives 8 bytes, its rest untouched.
  if (bufferSize < length) throw rti1516e::CouldNotEncode(L"WARNING: Buffer size smaller than encodedLength!");
  bool done = jrtiCallEncode(
      myTime.get(), length, [&](jbyte const* bytes) { std::memcpy(buffer, bytes, length); },
      "hla/rti1516e/exceptions/CouldNotEncode", static_cast<rti1516e::CouldNotEncode*>(nullptr));
  // Zero tells the caller that nothing usable was encoded when the exception level lets the
  // failure pass without a throw.
  return done ? length : 0;
}

void Dt1516ejniLogicalTimeImpl::decode(rti1516e::VariableLengthData const& encodedLogicalTime) {
  decode(const_cast<void*>(encodedLogicalTime.data()), encodedLogicalTime.size());
}

void Dt1516ejniLogicalTimeImpl::decode(void* buffer, size_t bufferSize) {
  JNIEnv* env = jrti_get_environment(true);
  // The decoding runs while the arguments are evaluated, so when decodeOrThrow throws, replaceWith
  // is not reached and the time keeps its previous value.
  myTime.replaceWith(env, decodeOrThrow(env, buffer, bufferSize,
                                        [&](char* data, size_t size) { return myFactory->jdecodeTime(data, size); }));
}

std::wstring Dt1516ejniLogicalTimeImpl::toString() const {
  return jrtiCallToString(myTime.get(), theTimeToStringError);
}

// The name is not stored per object: all times and intervals share the factory's static string.
std::wstring Dt1516ejniLogicalTimeImpl::implementationName() const {
  return Dt1516ejniLogicalTimeFactoryImpl::implementationName();
}

// ---- the interval ----

Dt1516ejniLogicalTimeIntervalImpl::Dt1516ejniLogicalTimeIntervalImpl(Dt1516ejniLogicalTimeFactoryImpl* factory,
                                                                     jobject javaInterval)
    : myInterval(javaInterval), myFactory(factory) {}

Dt1516ejniLogicalTimeIntervalImpl::~Dt1516ejniLogicalTimeIntervalImpl() noexcept {}

void Dt1516ejniLogicalTimeIntervalImpl::setZero() {
  JNIEnv* env = jrti_get_environment(true);
  myInterval.replaceWith(env, myFactory->jmakeZero());
}

bool Dt1516ejniLogicalTimeIntervalImpl::isZero() const { return jrtiCallBoolean(myInterval.get(), "isZero"); }

void Dt1516ejniLogicalTimeIntervalImpl::setEpsilon() {
  JNIEnv* env = jrti_get_environment(true);
  myInterval.replaceWith(env, myFactory->jmakeEpsilon());
}

bool Dt1516ejniLogicalTimeIntervalImpl::isEpsilon() const { return jrtiCallBoolean(myInterval.get(), "isEpsilon"); }

rti1516e::LogicalTimeInterval& Dt1516ejniLogicalTimeIntervalImpl::operator=(
    rti1516e::LogicalTimeInterval const& value) {
  if (&value == this) return *this;
  return operator=(javaInterval(value));
}

Dt1516ejniLogicalTimeIntervalImpl& Dt1516ejniLogicalTimeIntervalImpl::operator=(
    Dt1516ejniLogicalTimeIntervalImpl const& value) {
  if (&value == this) return *this;
  JNIEnv* env = jrti_get_environment(true);
  if (env == nullptr) return *this;
  // The copy is made by the factory as value plus zero, so this interval's old value plays no part
  // in it.
  jobject copy = myFactory->jmakeIntervalCopy(value.javaTimeIntervalImpl());
  // An exception still pending after the copy ends the assignment here, before the held interval
  // is touched.
  if (jrtiReportChain(env, "hla/rti1516e/exceptions/InvalidLogicalTimeInterval",
                      static_cast<rti1516e::InvalidLogicalTimeInterval*>(nullptr)))
    return *this;
  myInterval.replaceWith(env, copy);
  return *this;
}

// Computed with the Java subtract, this minus other. The result is normally a local reference for
// the caller to release, and an exception from Java is left for the caller to check.
jobject Dt1516ejniLogicalTimeIntervalImpl::distance(Dt1516ejniLogicalTimeIntervalImpl const& other) {
  JNIEnv* env = jrti_get_environment(true);
  // Without an environment no Java call can measure it: the interval's own object stands for the distance.
  if (env == nullptr) return myInterval.get();
  return jrtiCallWithObject(env, myInterval.get(), "subtract", theIntervalSignature, other.javaTimeIntervalImpl());
}

void Dt1516ejniLogicalTimeIntervalImpl::setToDifference(rti1516e::LogicalTime const& minuend,
                                                        rti1516e::LogicalTime const& subtrahend) {
  // Both operands are cast before anything else, so a foreign one throws while the interval is
  // still unchanged.
  Dt1516ejniLogicalTimeImpl const& a = javaTime(minuend);
  Dt1516ejniLogicalTimeImpl const& b = javaTime(subtrahend);
  JNIEnv* env = jrti_get_environment(true);
  if (env == nullptr) return;
  jobject difference = a.distance(b);
  // The failure concerns the two times, hence InvalidLogicalTime although the target is an
  // interval. Otherwise the distance replaces the value: times 10 and 4 give an interval of 6.
  if (jrtiReportChain(env, "hla/rti1516e/exceptions/InvalidLogicalTime",
                      static_cast<rti1516e::InvalidLogicalTime*>(nullptr)))
    return;
  myInterval.replaceWith(env, difference);
}

// With a = 5 and b = 3, negated becomes 0 - 3 = -3 and the result is 5 - (-3) = 8. The Java
// interval class therefore has to accept negative values in between. Adding an interval to itself
// works, because the addend is read in full before this object changes.
rti1516e::LogicalTimeInterval& Dt1516ejniLogicalTimeIntervalImpl::operator+=(
    rti1516e::LogicalTimeInterval const& addend) {
  // a + b as a - (zero - b): the interval classes need subtraction only.
  std::unique_ptr<rti1516e::LogicalTimeInterval> negated = myFactory->makeLogicalTimeInterval();
  // Makes the starting value certain even if a subclass of the factory overrides
  // makeLogicalTimeInterval() to return something other than zero.
  negated->setZero();
  *negated -= addend;
  return *this -= *negated;
}

rti1516e::LogicalTimeInterval& Dt1516ejniLogicalTimeIntervalImpl::operator-=(
    rti1516e::LogicalTimeInterval const& subtrahend) {
  Dt1516ejniLogicalTimeIntervalImpl const& interval = javaInterval(subtrahend);
  JNIEnv* env = jrti_get_environment(true);
  if (env == nullptr) return *this;
  jobject difference =
      jrtiCallWithObject(env, myInterval.get(), "subtract", theIntervalSignature, interval.javaTimeIntervalImpl());
  if (jrtiReportChain(env, "hla/rti1516e/exceptions/IllegalTimeArithmetic",
                      static_cast<rti1516e::InvalidLogicalTimeInterval*>(nullptr),
                      "hla/rti1516e/exceptions/InvalidLogicalTimeInterval",
                      static_cast<rti1516e::InvalidLogicalTimeInterval*>(nullptr)))
    return *this;
  // Reached only without a pending exception. The operand's reference is no longer needed at this
  // point, so subtracting an interval from itself is fine too.
  myInterval.replaceWith(env, difference);
  return *this;
}

// Interval counterpart of the comparison of times, with failures turned into
// InvalidLogicalTimeInterval; the operators below again test only the sign.
int Dt1516ejniLogicalTimeIntervalImpl::compareTo(Dt1516ejniLogicalTimeIntervalImpl const& other) const {
  return jrtiCallCompareTo(myInterval.get(), other.javaTimeIntervalImpl(), 0,
                           "hla/rti1516e/exceptions/InvalidLogicalTimeInterval",
                           static_cast<rti1516e::InvalidLogicalTimeInterval*>(nullptr));
}

bool Dt1516ejniLogicalTimeIntervalImpl::operator>(rti1516e::LogicalTimeInterval const& value) const {
  return compareTo(javaInterval(value)) > 0;
}
bool Dt1516ejniLogicalTimeIntervalImpl::operator<(rti1516e::LogicalTimeInterval const& value) const {
  return compareTo(javaInterval(value)) < 0;
}
bool Dt1516ejniLogicalTimeIntervalImpl::operator==(rti1516e::LogicalTimeInterval const& value) const {
  return compareTo(javaInterval(value)) == 0;
}
bool Dt1516ejniLogicalTimeIntervalImpl::operator>=(rti1516e::LogicalTimeInterval const& value) const {
  return compareTo(javaInterval(value)) >= 0;
}
bool Dt1516ejniLogicalTimeIntervalImpl::operator<=(rti1516e::LogicalTimeInterval const& value) const {
  return compareTo(javaInterval(value)) <= 0;
}

size_t Dt1516ejniLogicalTimeIntervalImpl::encodedLength() const { return jrtiCallEncodedLength(myInterval.get()); }

rti1516e::VariableLengthData Dt1516ejniLogicalTimeIntervalImpl::encode() const {
  rti1516e::VariableLengthData data;
  size_t const length = encodedLength();
  jrtiCallEncode(myInterval.get(), length, [&](jbyte const* bytes) { data.setData(bytes, length); });
  return data;
}

// Follows the contract of the time's encode: CouldNotEncode for a short buffer, otherwise the
// number of bytes written, or 0 when the Java encoding failed without a throw.
size_t Dt1516ejniLogicalTimeIntervalImpl::encode(void* buffer, size_t bufferSize) const {
  size_t const length = encodedLength();
  if (bufferSize < length) throw rti1516e::CouldNotEncode(L"WARNING: Buffer size smaller than encodedLength!");
  bool done = jrtiCallEncode(
      myInterval.get(), length, [&](jbyte const* bytes) { std::memcpy(buffer, bytes, length); },
      "hla/rti1516e/exceptions/CouldNotEncode", static_cast<rti1516e::CouldNotEncode*>(nullptr));
  return done ? length : 0;
}

void Dt1516ejniLogicalTimeIntervalImpl::decode(rti1516e::VariableLengthData const& encodedValue) {
  decode(const_cast<void*>(encodedValue.data()), encodedValue.size());
}

void Dt1516ejniLogicalTimeIntervalImpl::decode(void* buffer, size_t bufferSize) {
  JNIEnv* env = jrti_get_environment(true);
  // As for a time, the new value is installed only once decoding has succeeded. The decoder is
  // passed in as a lambda so that both classes share one set of refusals.
  myInterval.replaceWith(env, decodeOrThrow(env, buffer, bufferSize, [&](char* data, size_t size) {
                           return myFactory->jdecodeInterval(data, size);
                         }));
}

// The error text is the fallback handed to the helper, so a caller may receive it in place of a
// value.
std::wstring Dt1516ejniLogicalTimeIntervalImpl::toString() const {
  return jrtiCallToString(myInterval.get(), theIntervalToStringError);
}

std::wstring Dt1516ejniLogicalTimeIntervalImpl::implementationName() const {
  return Dt1516ejniLogicalTimeFactoryImpl::implementationName();
}

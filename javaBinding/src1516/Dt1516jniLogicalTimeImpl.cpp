/*
 * Implements the logical time and interval of the C++ API on top of Java objects, with the
 * arithmetic, comparison, encoding and printing done by Java methods. An operator first checks
 * that its operand belongs to this library, then calls Java, then looks for a Java exception, and
 * only after that replaces the object it holds. Initial, final, zero, epsilon, copied and decoded
 * values come from the factory that each object points to. The last function packs a time into the
 * Java object that answers a time query.
 */
#include "Dt1516jniLogicalTimeImpl.h"

#include <RTI/VariableLengthData.h>

#include <climits>
#include <cstring>

#include "1516jniCommon.h"
#include "Dt1516jniLogicalTimeFactoryImpl.h"
#include "jrtiJavaCalls.h"

namespace {

// JNI finds a method by its exact descriptor, so these must match the Java declarations to the
// letter: adding an interval to a time, or subtracting one from it, gives a time, while interval
// minus interval gives an interval.
char const* const theTimeSignature = "(Lhla/rti1516/LogicalTimeInterval;)Lhla/rti1516/LogicalTime;";
char const* const theIntervalSignature = "(Lhla/rti1516/LogicalTimeInterval;)Lhla/rti1516/LogicalTimeInterval;";
wchar_t const* const theTimeToStringError = L"ERROR: in Dt1516jniLogicalTimeImpl::toString()";
wchar_t const* const theIntervalToStringError = L"ERROR: in Dt1516jniLogicalTimeIntervalImpl::toString()";

// Deletes a local reference at the end of the scope, also when an exception is thrown. It must not
// be copied, as both copies would delete the same reference.
struct LocalRef {
  JNIEnv* env;
  jobject ref;
  ~LocalRef() {
    if (ref != nullptr) env->DeleteLocalRef(ref);
  }
};

// The API passes operands as the abstract base type, and another time library may have made them.
// Such an operand has no Java object to hand over, so it is refused by exception before any Java
// call.
Dt1516jniLogicalTimeImpl const& javaTime(rti1516::LogicalTime const& time) {
  auto const* java = dynamic_cast<Dt1516jniLogicalTimeImpl const*>(&time);
  if (java == nullptr) throw rti1516::InvalidLogicalTime(L"not a logical time of this time library");
  return *java;
}

Dt1516jniLogicalTimeIntervalImpl const& javaInterval(rti1516::LogicalTimeInterval const& interval) {
  auto const* java = dynamic_cast<Dt1516jniLogicalTimeIntervalImpl const*>(&interval);
  if (java == nullptr) throw rti1516::InvalidLogicalTimeInterval(L"not a logical time interval of this time library");
  return *java;
}

// Decodes the bytes through the factory; a value that cannot be decoded is refused, whatever the exception level.
template <class Decode>
jobject decodeOrThrow(JNIEnv* env, void* buffer, unsigned long size, Decode decode) {
  if (env == nullptr) throw rti1516::InternalError(L"no Java environment to decode in");
  // The callable gets the bytes and their number and returns a new Java object, or null for
  // failure. Null becomes an exception that names the size, for example "could not decode 5
  // bytes".
  jobject decoded = decode(static_cast<char*>(buffer), size);
  if (decoded == nullptr)
    throw rti1516::CouldNotDecode(L"the time implementation could not decode " + std::to_wstring(size) + L" bytes");
  return decoded;
}

// After a Java arithmetic call: a refused sum or difference is the caller's IllegalTimeArithmetic whatever the
// exception level, since a value left as it was would pass for the result; any other Java exception goes through
// the report chain of the others. True when an exception was pending.
template <class... Pairs>
bool arithmeticRefused(JNIEnv* env, Pairs... others) {
  // Few JNI calls are allowed while an exception is pending, so it is taken first and only then
  // examined.
  jthrowable exception = jrtiTakeException(env);
  if (exception == nullptr) return false;
  // Releases the exception object on each way out, including the throw below.
  LocalRef holder{env, exception};
  std::wstring text;
  if (jrtiExceptionTextIfInstance(env, exception, "hla/rti1516/IllegalTimeArithmetic", text))
    throw rti1516::IllegalTimeArithmetic(text);
  // The pairs hold a Java class name and a typed null pointer each, as in jrtiReportChain. If
  // neither this call nor the next one throws, the true result tells the operator to keep its old
  // value.
  jrtiDetail::decodeEach(env, exception, others...);
  jrti_decode_unknown_exception(env, exception);
  return true;
}

}  // namespace

// ---- the time ----

Dt1516jniLogicalTimeImpl::Dt1516jniLogicalTimeImpl(Dt1516jniLogicalTimeFactoryImpl* factory, jobject javaTime)
    : myTime(javaTime), myFactory(factory) {}

// The Java reference is left to the myTime member. The factory is not deleted, since it is only
// pointed to.
Dt1516jniLogicalTimeImpl::~Dt1516jniLogicalTimeImpl() noexcept {}

void Dt1516jniLogicalTimeImpl::setInitial() {
  JNIEnv* env = jrti_get_environment(true);
  // Takes a new Java object from the factory instead of changing the one held. setFinal() works
  // the same way.
  myTime.replaceWith(env, myFactory->makeInitial());
}

bool Dt1516jniLogicalTimeImpl::isInitial() const { return jrtiCallBoolean(myTime.get(), "isInitial"); }

void Dt1516jniLogicalTimeImpl::setFinal() {
  JNIEnv* env = jrti_get_environment(true);
  myTime.replaceWith(env, myFactory->makeFinal());
}

bool Dt1516jniLogicalTimeImpl::isFinal() const { return jrtiCallBoolean(myTime.get(), "isFinal"); }

rti1516::LogicalTime& Dt1516jniLogicalTimeImpl::operator=(rti1516::LogicalTime const& value) {
  // Self-assignment returns before the checked cast and before any Java call.
  if (&value == this) return *this;
  return operator=(javaTime(value));
}

Dt1516jniLogicalTimeImpl& Dt1516jniLogicalTimeImpl::operator=(Dt1516jniLogicalTimeImpl const& value) {
  if (&value == this) return *this;
  JNIEnv* env = jrti_get_environment(true);
  // Without an environment the assignment does nothing and the old value stays; the arithmetic
  // operators do the same.
  if (env == nullptr) return *this;
  // The copy of the other's value itself: reaching it by arithmetic on this value would round it away.
  myTime.replaceWith(env, myFactory->jmakeTimeCopy(value.javaTimeImpl()));
  return *this;
}

// Returns a new Java interval and may leave a Java exception pending, so the caller has to check
// for one before using the result, as setToDifference() does.
jobject Dt1516jniLogicalTimeImpl::distance(Dt1516jniLogicalTimeImpl const& other) const {
  JNIEnv* env = jrti_get_environment(true);
  return jrtiCallWithObject(env, myTime.get(), "distance",
                            "(Lhla/rti1516/LogicalTime;)Lhla/rti1516/LogicalTimeInterval;", other.javaTimeImpl());
}

rti1516::LogicalTime& Dt1516jniLogicalTimeImpl::operator+=(rti1516::LogicalTimeInterval const& addend) {
  // The operand is checked before the environment is fetched, so one of a foreign type throws even
  // when there is no Java to call.
  Dt1516jniLogicalTimeIntervalImpl const& interval = javaInterval(addend);
  JNIEnv* env = jrti_get_environment(true);
  if (env == nullptr) return *this;
  jobject sum = jrtiCallWithObject(env, myTime.get(), "add", theTimeSignature, interval.javaTimeIntervalImpl());
  // The check must come before the replacement: after a failed call the returned reference is no
  // sum, and storing it would lose the old value.
  if (arithmeticRefused(env)) return *this;
  myTime.replaceWith(env, sum);
  return *this;
}

rti1516::LogicalTime& Dt1516jniLogicalTimeImpl::operator-=(rti1516::LogicalTimeInterval const& subtrahend) {
  Dt1516jniLogicalTimeIntervalImpl const& interval = javaInterval(subtrahend);
  JNIEnv* env = jrti_get_environment(true);
  if (env == nullptr) return *this;
  jobject difference =
      jrtiCallWithObject(env, myTime.get(), "subtract", theTimeSignature, interval.javaTimeIntervalImpl());
  // Subtraction names one more Java exception than addition does; IllegalTimeArithmetic needs no
  // pair, because arithmeticRefused tests for it first.
  if (arithmeticRefused(env, "hla/rti1516/InvalidLogicalTimeInterval",
                        static_cast<rti1516::InvalidLogicalTimeInterval*>(nullptr)))
    return *this;
  myTime.replaceWith(env, difference);
  return *this;
}

// The comparison operators below go through here and look only at the sign, so a Java result of 7
// means greater just as 1 does.
int Dt1516jniLogicalTimeImpl::compareTo(Dt1516jniLogicalTimeImpl const& other) const {
  return jrtiCallCompareTo(myTime.get(), other.javaTimeImpl(), -1, "hla/rti1516/InvalidLogicalTime",
                           static_cast<rti1516::InvalidLogicalTime*>(nullptr));
}

bool Dt1516jniLogicalTimeImpl::operator>(rti1516::LogicalTime const& value) const {
  return compareTo(javaTime(value)) > 0;
}
bool Dt1516jniLogicalTimeImpl::operator<(rti1516::LogicalTime const& value) const {
  return compareTo(javaTime(value)) < 0;
}
// Equality follows the Java compareTo, not equals: two different Java objects that compare as 0
// are equal here.
bool Dt1516jniLogicalTimeImpl::operator==(rti1516::LogicalTime const& value) const {
  return compareTo(javaTime(value)) == 0;
}
bool Dt1516jniLogicalTimeImpl::operator>=(rti1516::LogicalTime const& value) const {
  return compareTo(javaTime(value)) >= 0;
}
bool Dt1516jniLogicalTimeImpl::operator<=(rti1516::LogicalTime const& value) const {
  return compareTo(javaTime(value)) <= 0;
}

unsigned long Dt1516jniLogicalTimeImpl::encodedLength() const { return jrtiCallEncodedLength(myTime.get()); }

rti1516::VariableLengthData Dt1516jniLogicalTimeImpl::encode() const {
  rti1516::VariableLengthData data;
  unsigned long const length = encodedLength();
  // The callback stores the bytes in data while the pointer is at hand. If it is not called, data
  // is returned without content.
  jrtiCallEncode(myTime.get(), length, [&](jbyte const* bytes) { data.setData(bytes, length); });
  return data;
}

unsigned long Dt1516jniLogicalTimeImpl::encode(void* buffer, unsigned long bufferSize) const {
  unsigned long const length = encodedLength();
  // The size is checked before anything is written: with an encoded length of 8, a buffer of 4
  // throws and stays untouched, while a buffer of 16 gets 8 bytes and the result is 8.
  if (bufferSize < length) throw rti1516::CouldNotEncode(L"WARNING: Buffer size smaller than encodedLength!");
  bool done = jrtiCallEncode(
      myTime.get(), length, [&](jbyte const* bytes) { std::memcpy(buffer, bytes, length); },
      "hla/rti1516/CouldNotEncode", static_cast<rti1516::CouldNotEncode*>(nullptr));
  // Zero tells the caller that no encoding was delivered and no exception was thrown.
  return done ? length : 0;
}

void Dt1516jniLogicalTimeImpl::decode(rti1516::VariableLengthData const& encodedLogicalTime) {
  // The cast is there because the other overload takes a plain void pointer. The bytes are input
  // only, so code further down the path must not write to them.
  decode(const_cast<void*>(encodedLogicalTime.data()), encodedLogicalTime.size());
}

void Dt1516jniLogicalTimeImpl::decode(void* buffer, unsigned long bufferSize) {
  JNIEnv* env = jrti_get_environment(true);
  // The decoding runs while the arguments are evaluated, so if it throws, replaceWith is not
  // entered and the old time is kept.
  myTime.replaceWith(env, decodeOrThrow(env, buffer, bufferSize, [&](char* data, unsigned long size) {
                       return myFactory->decodeTime(data, size);
                     }));
}

std::wstring Dt1516jniLogicalTimeImpl::toString() const { return jrtiCallToString(myTime.get(), theTimeToStringError); }

std::wstring Dt1516jniLogicalTimeImpl::implementationName() const {
  return Dt1516jniLogicalTimeFactoryImpl::theImplementationName;
}

// ---- the interval ----

Dt1516jniLogicalTimeIntervalImpl::Dt1516jniLogicalTimeIntervalImpl(Dt1516jniLogicalTimeFactoryImpl* factory,
                                                                   jobject javaInterval)
    : myInterval(javaInterval), myFactory(factory) {}

Dt1516jniLogicalTimeIntervalImpl::~Dt1516jniLogicalTimeIntervalImpl() noexcept {}

void Dt1516jniLogicalTimeIntervalImpl::setZero() {
  JNIEnv* env = jrti_get_environment(true);
  // Zero is a new object from the interval factory; operator+= starts from it to negate its
  // operand.
  myInterval.replaceWith(env, myFactory->makeZero());
}

bool Dt1516jniLogicalTimeIntervalImpl::isZero() const { return jrtiCallBoolean(myInterval.get(), "isZero"); }

void Dt1516jniLogicalTimeIntervalImpl::setEpsilon() {
  JNIEnv* env = jrti_get_environment(true);
  myInterval.replaceWith(env, myFactory->makeEpsilon());
}

bool Dt1516jniLogicalTimeIntervalImpl::isEpsilon() const { return jrtiCallBoolean(myInterval.get(), "isEpsilon"); }

rti1516::LogicalTimeInterval& Dt1516jniLogicalTimeIntervalImpl::operator=(rti1516::LogicalTimeInterval const& value) {
  if (&value == this) return *this;
  // The cast to the concrete type selects the overload below, which does the copying.
  return operator=(javaInterval(value));
}

Dt1516jniLogicalTimeIntervalImpl& Dt1516jniLogicalTimeIntervalImpl::operator=(
    Dt1516jniLogicalTimeIntervalImpl const& value) {
  if (&value == this) return *this;
  JNIEnv* env = jrti_get_environment(true);
  if (env == nullptr) return *this;
  jobject copy = myFactory->jmakeIntervalCopy(value.javaTimeIntervalImpl());
  // jmakeIntervalCopy leaves its Java exception pending, so it has to be dealt with here, before
  // the null test and before any further JNI call.
  if (jrtiReportChain(env, "hla/rti1516/InvalidLogicalTimeInterval",
                      static_cast<rti1516::InvalidLogicalTimeInterval*>(nullptr)))
    return *this;
  // No copy without a Java exception (a method or the zero that could not be had): the value stays.
  if (copy == nullptr) return *this;
  myInterval.replaceWith(env, copy);
  return *this;
}

// Gives this interval minus the other as a new Java object and changes neither. As in the distance
// of a time, checking for a Java exception is left to the caller.
jobject Dt1516jniLogicalTimeIntervalImpl::distance(Dt1516jniLogicalTimeIntervalImpl const& other) {
  JNIEnv* env = jrti_get_environment(true);
  return jrtiCallWithObject(env, myInterval.get(), "subtract", theIntervalSignature, other.javaTimeIntervalImpl());
}

void Dt1516jniLogicalTimeIntervalImpl::setToDifference(rti1516::LogicalTime const& minuend,
                                                       rti1516::LogicalTime const& subtrahend) {
  // Both operands are checked before Java is called, so a foreign one throws and leaves this
  // interval as it was.
  Dt1516jniLogicalTimeImpl const& a = javaTime(minuend);
  Dt1516jniLogicalTimeImpl const& b = javaTime(subtrahend);
  JNIEnv* env = jrti_get_environment(true);
  if (env == nullptr) return;
  jobject difference = a.distance(b);
  // The exception check comes first, because the reference returned by a failed call must not
  // replace the interval.
  if (jrtiReportChain(env, "hla/rti1516/InvalidLogicalTime", static_cast<rti1516::InvalidLogicalTime*>(nullptr)))
    return;
  myInterval.replaceWith(env, difference);
}

rti1516::LogicalTimeInterval& Dt1516jniLogicalTimeIntervalImpl::operator+=(rti1516::LogicalTimeInterval const& addend) {
  // a + b as a - (zero - b): the interval classes need subtraction only.
  std::unique_ptr<rti1516::LogicalTimeInterval> negated = myFactory->makeLogicalTimeInterval();
  negated->setZero();
  *negated -= addend;
  // With a = 5 and b = 3, negated becomes 0 - 3 = -3 and the result is 5 - (-3) = 8. The Java
  // class must therefore be able to hold negative intervals. Adding an interval to itself works
  // too, as the negated value is a separate object and this one changes only in the last step.
  return *this -= *negated;
}

rti1516::LogicalTimeInterval& Dt1516jniLogicalTimeIntervalImpl::operator-=(
    rti1516::LogicalTimeInterval const& subtrahend) {
  Dt1516jniLogicalTimeIntervalImpl const& interval = javaInterval(subtrahend);
  JNIEnv* env = jrti_get_environment(true);
  if (env == nullptr) return *this;
  jobject difference =
      jrtiCallWithObject(env, myInterval.get(), "subtract", theIntervalSignature, interval.javaTimeIntervalImpl());
  // A Java IllegalTimeArithmetic is thrown on from here, so it also reaches callers of operator+=,
  // with this interval still unchanged.
  if (arithmeticRefused(env, "hla/rti1516/InvalidLogicalTimeInterval",
                        static_cast<rti1516::InvalidLogicalTimeInterval*>(nullptr)))
    return *this;
  myInterval.replaceWith(env, difference);
  return *this;
}

// Orders two intervals by the Java compareTo, reporting a Java InvalidLogicalTimeInterval as its
// C++ namesake. The five operators below differ only in how they test the result against 0.
int Dt1516jniLogicalTimeIntervalImpl::compareTo(Dt1516jniLogicalTimeIntervalImpl const& other) const {
  return jrtiCallCompareTo(myInterval.get(), other.javaTimeIntervalImpl(), 0, "hla/rti1516/InvalidLogicalTimeInterval",
                           static_cast<rti1516::InvalidLogicalTimeInterval*>(nullptr));
}

bool Dt1516jniLogicalTimeIntervalImpl::operator>(rti1516::LogicalTimeInterval const& value) const {
  return compareTo(javaInterval(value)) > 0;
}
bool Dt1516jniLogicalTimeIntervalImpl::operator<(rti1516::LogicalTimeInterval const& value) const {
  return compareTo(javaInterval(value)) < 0;
}
bool Dt1516jniLogicalTimeIntervalImpl::operator==(rti1516::LogicalTimeInterval const& value) const {
  return compareTo(javaInterval(value)) == 0;
}
bool Dt1516jniLogicalTimeIntervalImpl::operator>=(rti1516::LogicalTimeInterval const& value) const {
  return compareTo(javaInterval(value)) >= 0;
}
bool Dt1516jniLogicalTimeIntervalImpl::operator<=(rti1516::LogicalTimeInterval const& value) const {
  return compareTo(javaInterval(value)) <= 0;
}

unsigned long Dt1516jniLogicalTimeIntervalImpl::encodedLength() const {
  return jrtiCallEncodedLength(myInterval.get());
}

rti1516::VariableLengthData Dt1516jniLogicalTimeIntervalImpl::encode() const {
  rti1516::VariableLengthData data;
  unsigned long const length = encodedLength();
  // The length asked for above must match what Java writes, since it is also the number of bytes
  // stored in data.
  jrtiCallEncode(myInterval.get(), length, [&](jbyte const* bytes) { data.setData(bytes, length); });
  return data;
}

unsigned long Dt1516jniLogicalTimeIntervalImpl::encode(void* buffer, unsigned long bufferSize) const {
  unsigned long const length = encodedLength();
  // Refuses a short buffer before the memcpy below, which copies the full length without a check
  // of its own.
  if (bufferSize < length) throw rti1516::CouldNotEncode(L"WARNING: Buffer size smaller than encodedLength!");
  bool done = jrtiCallEncode(
      myInterval.get(), length, [&](jbyte const* bytes) { std::memcpy(buffer, bytes, length); },
      "hla/rti1516/CouldNotEncode", static_cast<rti1516::CouldNotEncode*>(nullptr));
  return done ? length : 0;
}

void Dt1516jniLogicalTimeIntervalImpl::decode(rti1516::VariableLengthData const& encodedValue) {
  decode(const_cast<void*>(encodedValue.data()), encodedValue.size());
}

void Dt1516jniLogicalTimeIntervalImpl::decode(void* buffer, unsigned long bufferSize) {
  JNIEnv* env = jrti_get_environment(true);
  // As with times, a failed decoding throws before the held interval is touched. Here the bytes go
  // to the interval factory, whose encoding need not be that of times.
  myInterval.replaceWith(env, decodeOrThrow(env, buffer, bufferSize, [&](char* data, unsigned long size) {
                           return myFactory->decodeInterval(data, size);
                         }));
}

std::wstring Dt1516jniLogicalTimeIntervalImpl::toString() const {
  return jrtiCallToString(myInterval.get(), theIntervalToStringError);
}

std::wstring Dt1516jniLogicalTimeIntervalImpl::implementationName() const {
  return Dt1516jniLogicalTimeFactoryImpl::theImplementationName;
}

// ---- the time-query result ----

jobject jrti_new_timeQueryReturn(JNIEnv* env, rti1516::LogicalTime const* time, bool timeIsValid) {
  // A null time and a time of another library both give null here, and the Java object is then
  // built with a null time. No exception is thrown, unlike in the checked casts above.
  auto const* java = dynamic_cast<Dt1516jniLogicalTimeImpl const*>(time);
  jclass cls = gethla_rti1516_TimeQueryReturn();
  jmethodID constructor = gethla_rti1516_TimeQueryReturnMethod();
  if (env == nullptr || cls == nullptr || constructor == nullptr) return nullptr;
  // The arguments must follow the constructor's order, the flag first and then the time. The
  // result is a local reference, or null with a Java exception pending if the constructor throws.
  return env->NewObject(cls, constructor, static_cast<jboolean>(timeIsValid),
                        java != nullptr ? java->javaTimeImpl() : nullptr);
}

/*
 * Makes logical times and intervals for native code out of two Java factory objects held through
 * JNI. The work has two layers: the methods prefixed with j call Java and return raw references,
 * and the public makers pass those through wrapMade, which yields a C++ object or an
 * InternalError. The C++ objects call back into the first layer when they are reset, copied or
 * decoded, so a factory has to outlive what it made. The class names and the implementation name
 * are static state shared by the whole process, and the names must be set before a
 * default-constructed factory reads them.
 */
#include "Dt1516ejniLogicalTimeFactoryImpl.h"

#include <climits>
#include <cstdio>
#include <utility>

#include "1516ejniCommon.h"
#include "Dt1516ejniLogicalTimeImpl.h"
#include "jrtiJavaCalls.h"

namespace {
// Plain pointer to a literal, so it is initialized before the static names below are constructed
// from it, and initializeTimeImplNames() can restore the same text later.
char const* const theUninitializedNames = "time class names uninitialized";

using LocalRef = jrtiDetail::LocalRef;

// One string for the process: implementationName() hands out a reference to it, so a write through
// that reference changes what existing times and intervals report as well.
std::wstring theImplementationName;
}  // namespace

JrtiTimeClassName Dt1516ejniLogicalTimeFactoryImpl::theTimeImplementationClassName(theUninitializedNames);
JrtiTimeClassName Dt1516ejniLogicalTimeFactoryImpl::theIntervalImplementationClassName(theUninitializedNames);

// Both members start null before the helper receives them, so hasJavaObjects() tells afterwards
// whether both factories came into being. The class names are read here once; changing them later
// does not affect this object.
Dt1516ejniLogicalTimeFactoryImpl::Dt1516ejniLogicalTimeFactoryImpl()
    : timeFactoryObject(nullptr), intervalFactoryObject(nullptr) {
  jrtiMakeJavaFactories(jrti_get_environment(true), jrti1516eErrorPrefix, theTimeImplementationClassName.get(),
                        theIntervalImplementationClassName.get(), timeFactoryObject, intervalFactoryObject);
}

Dt1516ejniLogicalTimeFactoryImpl::Dt1516ejniLogicalTimeFactoryImpl(jobject timeFactory, jobject intervalFactory)
    : timeFactoryObject(nullptr), intervalFactoryObject(nullptr) {
  jrtiHoldJavaFactories(jrti_get_environment(true), timeFactory, intervalFactory, timeFactoryObject, intervalFactoryObject);
}

// Nothing may leave this destructor, since an exception escaping a noexcept function ends the
// process; hence the catch-alls around the two calls that go through the exception level.
Dt1516ejniLogicalTimeFactoryImpl::~Dt1516ejniLogicalTimeFactoryImpl() noexcept {
  JNIEnv* env = nullptr;
  try {
    env = jrti_get_environment(true);
  } catch (...) {
  }
  // Without an environment no JNI call is possible, so neither the release nor the detach is
  // attempted.
  if (env == nullptr) return;
  // The release has to come before the detach below, because env belongs to the attached thread
  // and is unusable once that thread has left the machine. Code that destroys a factory must
  // likewise fetch its environment again afterwards.
  jrtiReleaseJavaFactories(env, timeFactoryObject, intervalFactoryObject);
  // Ends the destroying thread's membership in the machine (the LRC's receive and send threads rely on it);
  // its next Java call attaches it afresh.
  try {
    jrti_detach_thread();
  } catch (...) {
  }
}

namespace {

// A new time or interval around a Java object that a factory call made (a local reference, released here);
// nothing made is the standard's internal error, since a wrapper around null would call Java methods on null and
// end the machine; except where the Java exception of the factory stays pending for the Java caller of a native:
// then nothing is made.
template <class Made, class Make>
std::unique_ptr<Made> wrapMade(jobject made, char const* what, Make make) {
  JNIEnv* env = jrti_get_environment(true);
  if (env == nullptr) throw rti1516e::InternalError(L"no Java environment to make a logical time in");
  // This test must precede the throw below: a native called from Java returns with its exception
  // still pending, and the Java caller then sees the original exception instead of an
  // InternalError. Callers of the makers inside such a scope therefore have to expect a null
  // pointer.
  if (made == nullptr && JrtiJavaCallerWaits::active() && env->ExceptionCheck()) return nullptr;
  if (made == nullptr) throw rti1516e::InternalError(L"the Java time factory made no " + stringToWString(what));
  // The guard drops the local reference on return and also when make throws. That is sound only
  // because the wrapper takes a global reference of its own inside make.
  LocalRef madeRef{env, made};
  return make(made);
}

}  // namespace

// The wrapping goes through the virtual makeLogicalTime(jobject), so a subclass that overrides it
// decides the C++ type of initial, final and decoded times alike.
std::unique_ptr<rti1516e::LogicalTime> Dt1516ejniLogicalTimeFactoryImpl::makeInitial() {
  return wrapMade<rti1516e::LogicalTime>(jmakeInitial(), "initial time",
                                         [this](jobject o) { return makeLogicalTime(o); });
}

std::unique_ptr<rti1516e::LogicalTime> Dt1516ejniLogicalTimeFactoryImpl::makeFinal() {
  return wrapMade<rti1516e::LogicalTime>(jmakeFinal(), "final time", [this](jobject o) { return makeLogicalTime(o); });
}

std::unique_ptr<rti1516e::LogicalTimeInterval> Dt1516ejniLogicalTimeFactoryImpl::makeZero() {
  return wrapMade<rti1516e::LogicalTimeInterval>(jmakeZero(), "zero interval",
                                                 [this](jobject o) { return makeLogicalTimeInterval(o); });
}

std::unique_ptr<rti1516e::LogicalTimeInterval> Dt1516ejniLogicalTimeFactoryImpl::makeEpsilon() {
  return wrapMade<rti1516e::LogicalTimeInterval>(jmakeEpsilon(), "epsilon interval",
                                                 [this](jobject o) { return makeLogicalTimeInterval(o); });
}

std::unique_ptr<rti1516e::LogicalTime> Dt1516ejniLogicalTimeFactoryImpl::decodeLogicalTime(
    rti1516e::VariableLengthData const& encoded) {
  // The cast only fits the bytes to the void* overload, which hands them on for reading.
  return decodeLogicalTime(const_cast<void*>(encoded.data()), encoded.size());
}

std::unique_ptr<rti1516e::LogicalTime> Dt1516ejniLogicalTimeFactoryImpl::decodeLogicalTime(void* buffer,
                                                                                           size_t bufferSize) {
  // Decoding needs an existing object to work on, so an initial time is made first and its value
  // is then replaced. If decode throws, the unique_ptr frees the half-made time.
  std::unique_ptr<rti1516e::LogicalTime> time = makeInitial();
  time->decode(buffer, bufferSize);
  return time;
}

std::unique_ptr<rti1516e::LogicalTimeInterval> Dt1516ejniLogicalTimeFactoryImpl::decodeLogicalTimeInterval(
    rti1516e::VariableLengthData const& encoded) {
  return decodeLogicalTimeInterval(const_cast<void*>(encoded.data()), encoded.size());
}

std::unique_ptr<rti1516e::LogicalTimeInterval> Dt1516ejniLogicalTimeFactoryImpl::decodeLogicalTimeInterval(
    void* buffer, size_t bufferSize) {
  // The same two steps as for a time, with zero as the value that decode replaces.
  std::unique_ptr<rti1516e::LogicalTimeInterval> interval = makeZero();
  interval->decode(buffer, bufferSize);
  return interval;
}

// Failures come back as the error text in place of a name, so a caller that needs to know must
// compare the result. An exception thrown by the Java getName passes through jrtiReportChain
// first, which may raise it in C++ depending on the exception level.
std::wstring Dt1516ejniLogicalTimeFactoryImpl::getName() const {
  std::wstring const error = L"ERROR: in Dt1516ejniLogicalTimeFactoryImpl::getName";
  JNIEnv* env = jrti_get_environment(true);
  if (env == nullptr || timeFactoryObject == nullptr) return error;
  jmethodID method = jrti_find_method(env, timeFactoryObject, "getName", "()Ljava/lang/String;");
  if (method == nullptr) return error;
  jobject name = env->CallObjectMethod(timeFactoryObject, method);
  if (jrtiReportChain(env) || name == nullptr) return error;
  LocalRef nameRef{env, name};
  return jrtiWideText(env, static_cast<jstring>(name));
}

std::unique_ptr<rti1516e::LogicalTime> Dt1516ejniLogicalTimeFactoryImpl::makeLogicalTime() { return makeInitial(); }

std::unique_ptr<rti1516e::LogicalTimeInterval> Dt1516ejniLogicalTimeFactoryImpl::makeLogicalTimeInterval() {
  return makeZero();
}

// The time is given this factory as a plain pointer and uses it for later resets, copies and
// decodes; deleting the factory first would leave that pointer dangling.
std::unique_ptr<rti1516e::LogicalTime> Dt1516ejniLogicalTimeFactoryImpl::makeLogicalTime(jobject javaTime) {
  return std::unique_ptr<rti1516e::LogicalTime>(new Dt1516ejniLogicalTimeImpl(this, javaTime, true, nullptr));
}

std::unique_ptr<rti1516e::LogicalTimeInterval> Dt1516ejniLogicalTimeFactoryImpl::makeLogicalTimeInterval(
    jobject javaInterval) {
  return std::unique_ptr<rti1516e::LogicalTimeInterval>(new Dt1516ejniLogicalTimeIntervalImpl(this, javaInterval));
}

jobject Dt1516ejniLogicalTimeFactoryImpl::callFactory(jobject factory, char const* name, char const* signature) const {
  return jrtiCallFactory(factory, name, signature);
}

// The descriptor has to match the Java method exactly, return type included: "()" takes no
// arguments and "Lhla/rti1516e/LogicalTime;" is the returned object. The result is a local
// reference that the caller must release or wrap.
jobject Dt1516ejniLogicalTimeFactoryImpl::jmakeInitial() const {
  return callFactory(timeFactoryObject, "makeInitial", "()Lhla/rti1516e/LogicalTime;");
}

jobject Dt1516ejniLogicalTimeFactoryImpl::jmakeFinal() const {
  return callFactory(timeFactoryObject, "makeFinal", "()Lhla/rti1516e/LogicalTime;");
}

jobject Dt1516ejniLogicalTimeFactoryImpl::jmakeZero() const {
  return callFactory(intervalFactoryObject, "makeZero", "()Lhla/rti1516e/LogicalTimeInterval;");
}

jobject Dt1516ejniLogicalTimeFactoryImpl::jmakeEpsilon() const {
  return callFactory(intervalFactoryObject, "makeEpsilon", "()Lhla/rti1516e/LogicalTimeInterval;");
}

jobject Dt1516ejniLogicalTimeFactoryImpl::decode(jobject factory, char const* name, char const* signature, char* data,
                                                 size_t length) const {
  // The Java API has no InternalError class: testing for it would fail the decoding of every Java exception, which
  // then comes out as a FederateInternalError whatever the level. CouldNotDecode is the one failure a Java decoder
  // declares; anything else is reported by the catch-all.
  return jrtiDecodeThrough(factory, name, signature, data, length, "hla/rti1516e/exceptions/CouldNotDecode",
                           static_cast<rti1516e::CouldNotDecode*>(nullptr));
}

// The descriptor "([BI)" stands for a byte array followed by an int, the parameters of the Java
// decodeTime.
jobject Dt1516ejniLogicalTimeFactoryImpl::jdecodeTime(char* data, size_t length) const {
  return decode(timeFactoryObject, "decodeTime", "([BI)Lhla/rti1516e/LogicalTime;", data, length);
}

jobject Dt1516ejniLogicalTimeFactoryImpl::jdecodeInterval(char* data, size_t length) const {
  return decode(intervalFactoryObject, "decodeInterval", "([BI)Lhla/rti1516e/LogicalTimeInterval;", data, length);
}

// Copies by adding a zero interval, since the result of add is a time of the same value: a time of
// 5 gives 5 + 0 = 5. The method is looked up on the object itself, so it works for whichever Java
// time class is in use.
jobject Dt1516ejniLogicalTimeFactoryImpl::jmakeTimeCopy(jobject javaTime) const {
  JNIEnv* env = jrti_get_environment(true);
  if (env == nullptr || javaTime == nullptr) return nullptr;
  jmethodID add =
      jrti_find_method(env, javaTime, "add", "(Lhla/rti1516e/LogicalTimeInterval;)Lhla/rti1516e/LogicalTime;");
  if (add == nullptr) return nullptr;
  // Held in a guard because every way out below must free the zero; only the copy is handed to the
  // caller.
  LocalRef zero{env, jmakeZero()};
  if (zero.ref == nullptr) return nullptr;
  // The returned reference means nothing while a Java exception is pending, so it must not be used
  // until the check below has passed.
  jobject copy = env->CallObjectMethod(javaTime, add, zero.ref);
  // The time's assignment copies through here, and the standard's assignment declares InvalidLogicalTime only:
  // an IllegalTimeArithmetic made InvalidLogicalTimeInterval would leave it as an exception it does not declare.
  if (jrtiReportChain(env, "hla/rti1516e/exceptions/IllegalTimeArithmetic",
                      static_cast<rti1516e::InvalidLogicalTime*>(nullptr), "hla/rti1516e/exceptions/InvalidLogicalTime",
                      static_cast<rti1516e::InvalidLogicalTime*>(nullptr)))
    return nullptr;
  return copy;
}

// Interval counterpart of jmakeTimeCopy, again adding zero. Here both Java exceptions become
// InvalidLogicalTimeInterval, the type that fits an interval operand.
jobject Dt1516ejniLogicalTimeFactoryImpl::jmakeIntervalCopy(jobject javaInterval) const {
  JNIEnv* env = jrti_get_environment(true);
  if (env == nullptr || javaInterval == nullptr) return nullptr;
  jmethodID add = jrti_find_method(env, javaInterval, "add",
                                   "(Lhla/rti1516e/LogicalTimeInterval;)Lhla/rti1516e/LogicalTimeInterval;");
  if (add == nullptr) return nullptr;
  LocalRef zero{env, jmakeZero()};
  if (zero.ref == nullptr) return nullptr;
  jobject copy = env->CallObjectMethod(javaInterval, add, zero.ref);
  if (jrtiReportChain(env, "hla/rti1516e/exceptions/IllegalTimeArithmetic",
                      static_cast<rti1516e::InvalidLogicalTimeInterval*>(nullptr),
                      "hla/rti1516e/exceptions/InvalidLogicalTimeInterval",
                      static_cast<rti1516e::InvalidLogicalTimeInterval*>(nullptr)))
    return nullptr;
  return copy;
}

Dt1516ejniLogicalTimeFactoryImpl::JavaCallerWaits::JavaCallerWaits()
    : myScope(std::make_unique<JrtiJavaCallerWaits>()) {}
// Defaulted here and not in the header, where JrtiJavaCallerWaits is only declared: unique_ptr
// needs the complete type to delete it.
Dt1516ejniLogicalTimeFactoryImpl::JavaCallerWaits::~JavaCallerWaits() = default;

// A null is ignored, so it cannot wipe out an environment already stored for the thread.
void Dt1516ejniLogicalTimeFactoryImpl::setJavaEnvironment(JNIEnv* env) {
  if (env != nullptr) jrti_set_environment(env);
}

JNIEnv* Dt1516ejniLogicalTimeFactoryImpl::javaEnvironment() { return jrti_get_environment(true); }

void Dt1516ejniLogicalTimeFactoryImpl::setTimeClassName(std::string name) {
  theTimeImplementationClassName.set(std::move(name));
}

std::string Dt1516ejniLogicalTimeFactoryImpl::timeClassName() { return theTimeImplementationClassName.get(); }

void Dt1516ejniLogicalTimeFactoryImpl::setTimeIntervalClassName(std::string name) {
  theIntervalImplementationClassName.set(std::move(name));
}

std::string Dt1516ejniLogicalTimeFactoryImpl::timeIntervalClassName() {
  return theIntervalImplementationClassName.get();
}

// Only factories built afterwards are affected; existing ones already hold their Java objects.
void Dt1516ejniLogicalTimeFactoryImpl::initializeTimeImplNames() {
  theTimeImplementationClassName.set(theUninitializedNames);
  theIntervalImplementationClassName.set(theUninitializedNames);
  theImplementationName.clear();
}

std::wstring& Dt1516ejniLogicalTimeFactoryImpl::implementationName() { return theImplementationName; }

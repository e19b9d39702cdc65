/*
 * Makes C++ times and intervals that wrap Java objects, which come from two Java factories held
 * for the life of this object. Times are made and decoded through the first factory, intervals
 * through the second. The raw make, decode and copy methods hand out bare Java references, and the
 * makeLogicalTime and makeLogicalTimeInterval methods put such references into wrappers that point
 * back here. The class names are shared by the whole process and read in the default constructor,
 * so they must be set before it runs.
 */
#include "Dt1516jniLogicalTimeFactoryImpl.h"

#include <climits>
#include <cstdio>
#include <utility>

#include "1516jniCommon.h"
#include "Dt1516jniLogicalTimeImpl.h"
#include "jrtiJavaCalls.h"

namespace {
// Both names start as this text, so it is what timeClassName() and timeIntervalClassName() return
// until a name is set.
char const* const theUninitializedNames = "time class names uninitialized";

using LocalRef = jrtiDetail::LocalRef;

// The recorded class names, written by the maker on any thread while others read them.
JrtiTimeClassName theTimeClassName(theUninitializedNames);
JrtiTimeClassName theIntervalClassName(theUninitializedNames);
}  // namespace

std::wstring const Dt1516jniLogicalTimeFactoryImpl::theImplementationName;

Dt1516jniLogicalTimeFactoryImpl::Dt1516jniLogicalTimeFactoryImpl()
    : myTimeFactory(nullptr), myIntervalFactory(nullptr) {
  // The names are read once, here: setting another name later does not change the factories of an
  // object already built.
  jrtiMakeJavaFactories(jrti_get_environment(true), jrti1516ErrorPrefix, theTimeClassName.get(),
                        theIntervalClassName.get(), myTimeFactory, myIntervalFactory);
}

Dt1516jniLogicalTimeFactoryImpl::Dt1516jniLogicalTimeFactoryImpl(jobject timeFactory, jobject intervalFactory)
    : myTimeFactory(nullptr), myIntervalFactory(nullptr) {
  jrtiHoldJavaFactories(jrti_get_environment(true), timeFactory, intervalFactory, myTimeFactory, myIntervalFactory);
}

Dt1516jniLogicalTimeFactoryImpl::~Dt1516jniLogicalTimeFactoryImpl() noexcept {
  // With nothing held there is nothing to release, and the Java environment is not even asked for.
  if (myTimeFactory == nullptr && myIntervalFactory == nullptr) return;
  JNIEnv* env = nullptr;
  // An exception leaving a noexcept destructor would end the process. When the environment cannot
  // be had, env stays null and is passed on as null.
  try {
    env = jrti_get_environment(true);
  } catch (...) {
  }
  jrtiReleaseJavaFactories(env, myTimeFactory, myIntervalFactory);
}

std::unique_ptr<rti1516::LogicalTime> Dt1516jniLogicalTimeFactoryImpl::makeLogicalTime() {
  JNIEnv* env = jrti_get_environment(true);
  // The local reference is deleted on return, after the wrapper has been built, so the wrapper
  // must hold a reference of its own. The same goes for the zero interval below.
  LocalRef initial{env, makeInitial()};
  return makeLogicalTime(initial.ref);
}

std::unique_ptr<rti1516::LogicalTimeInterval> Dt1516jniLogicalTimeFactoryImpl::makeLogicalTimeInterval() {
  JNIEnv* env = jrti_get_environment(true);
  LocalRef zero{env, makeZero()};
  return makeLogicalTimeInterval(zero.ref);
}

std::unique_ptr<rti1516::LogicalTime> Dt1516jniLogicalTimeFactoryImpl::makeLogicalTime(jobject javaTime) {
  // The new time keeps a plain pointer to this factory and uses it in later calls such as
  // setInitial() and decode(), so the factory must outlive the times and intervals it makes.
  return std::unique_ptr<rti1516::LogicalTime>(new Dt1516jniLogicalTimeImpl(this, javaTime));
}

std::unique_ptr<rti1516::LogicalTimeInterval> Dt1516jniLogicalTimeFactoryImpl::makeLogicalTimeInterval(
    jobject javaInterval) {
  return std::unique_ptr<rti1516::LogicalTimeInterval>(new Dt1516jniLogicalTimeIntervalImpl(this, javaInterval));
}

jobject Dt1516jniLogicalTimeFactoryImpl::callFactory(jobject factory, char const* name, char const* signature) const {
  return jrtiCallFactory(factory, name, signature);
}

jobject Dt1516jniLogicalTimeFactoryImpl::makeInitial() const {
  return callFactory(myTimeFactory, "makeInitial", "()Lhla/rti1516/LogicalTime;");
}

jobject Dt1516jniLogicalTimeFactoryImpl::makeFinal() const {
  return callFactory(myTimeFactory, "makeFinal", "()Lhla/rti1516/LogicalTime;");
}

jobject Dt1516jniLogicalTimeFactoryImpl::makeZero() const {
  return callFactory(myIntervalFactory, "makeZero", "()Lhla/rti1516/LogicalTimeInterval;");
}

jobject Dt1516jniLogicalTimeFactoryImpl::makeEpsilon() const {
  return callFactory(myIntervalFactory, "makeEpsilon", "()Lhla/rti1516/LogicalTimeInterval;");
}

jobject Dt1516jniLogicalTimeFactoryImpl::decode(jobject factory, char const* signature, char* data,
                                                unsigned long length) const {
  // Each Java exception class name is followed by a null pointer that carries no object, only the
  // C++ exception type to go with that name. A name and its type must stay side by side.
  return jrtiDecodeThrough(factory, "decode", signature, data, length, "hla/rti1516/CouldNotDecode",
                           static_cast<rti1516::CouldNotDecode*>(nullptr), "hla/rti1516/InternalError",
                           static_cast<rti1516::InternalError*>(nullptr));
}

jobject Dt1516jniLogicalTimeFactoryImpl::decodeTime(char* data, unsigned long length) const {
  return decode(myTimeFactory, "([BI)Lhla/rti1516/LogicalTime;", data, length);
}

jobject Dt1516jniLogicalTimeFactoryImpl::decodeInterval(char* data, unsigned long length) const {
  return decode(myIntervalFactory, "([BI)Lhla/rti1516/LogicalTimeInterval;", data, length);
}

// Copies by adding the zero interval, so the result is whatever the Java class returns for time +
// 0. An exception from add is reported here, unlike in jmakeIntervalCopy.
jobject Dt1516jniLogicalTimeFactoryImpl::jmakeTimeCopy(jobject javaTime) const {
  JNIEnv* env = jrti_get_environment(true);
  if (env == nullptr || javaTime == nullptr) return nullptr;
  jmethodID add =
      jrti_find_method(env, javaTime, "add", "(Lhla/rti1516/LogicalTimeInterval;)Lhla/rti1516/LogicalTime;");
  if (add == nullptr) return nullptr;
  LocalRef zero{env, makeZero()};
  if (zero.ref == nullptr) return nullptr;
  jobject copy = env->CallObjectMethod(javaTime, add, zero.ref);
  if (jrtiReportChain(env, "hla/rti1516/IllegalTimeArithmetic",
                      static_cast<rti1516::InvalidLogicalTimeInterval*>(nullptr)))
    return nullptr;
  return copy;
}

// Copies by subtracting zero, since intervals are only asked for subtraction here. The caller must
// look for a pending Java exception before it makes further JNI calls.
jobject Dt1516jniLogicalTimeFactoryImpl::jmakeIntervalCopy(jobject javaInterval) const {
  JNIEnv* env = jrti_get_environment(true);
  if (env == nullptr || javaInterval == nullptr) return nullptr;
  jmethodID subtract = jrti_find_method(env, javaInterval, "subtract",
                                        "(Lhla/rti1516/LogicalTimeInterval;)Lhla/rti1516/LogicalTimeInterval;");
  if (subtract == nullptr) return nullptr;
  LocalRef zero{env, makeZero()};
  if (zero.ref == nullptr) return nullptr;
  jobject copy = env->CallObjectMethod(javaInterval, subtract, zero.ref);
  // A failed copy is null, its Java exception left pending for the caller to report.
  if (env->ExceptionCheck()) {
    // DeleteLocalRef is among the few JNI functions that may be called while an exception is
    // pending.
    if (copy != nullptr) env->DeleteLocalRef(copy);
    return nullptr;
  }
  return copy;
}

void Dt1516jniLogicalTimeFactoryImpl::setJavaEnvironment(JNIEnv* env) {
  // A null environment is ignored, so the one set before stays in use.
  if (env != nullptr) jrti_set_environment(env);
}

JNIEnv* Dt1516jniLogicalTimeFactoryImpl::javaEnvironment() { return jrti_get_environment(true); }

void Dt1516jniLogicalTimeFactoryImpl::setTimeClassName(std::string name) { theTimeClassName.set(std::move(name)); }

std::string Dt1516jniLogicalTimeFactoryImpl::timeClassName() { return theTimeClassName.get(); }

void Dt1516jniLogicalTimeFactoryImpl::setTimeIntervalClassName(std::string name) {
  theIntervalClassName.set(std::move(name));
}

std::string Dt1516jniLogicalTimeFactoryImpl::timeIntervalClassName() { return theIntervalClassName.get(); }

std::wstring Dt1516jniLogicalTimeFactoryImpl::implementationName() { return theImplementationName; }


// The time library's entry point: every 1516-2000 factory is Java-backed. The library's own times are the
// double-valued Java times, made for the empty name and for HLAfloat64Time, the time whose bytes they are; times
// of the federate's own Java classes (RTI_JAVA_TIME_CLASS and RTI_JAVA_TIME_INTERVAL_CLASS) for any name, which
// the federate chose them for.

#include <RTI/LogicalTimeFactory.h>

#include <cstdlib>
#include <mutex>
#include <string>

#include "1516jniCommon.h"
#include "Dt1516jniLogicalTimeFactoryImpl.h"
#include "jrtiJavaCalls.h"

namespace {

char const* const theTimeClass = "com/qor/qorrti1516/time/DtLogicalTimeDoubleFactory";
char const* const theIntervalClass = "com/qor/qorrti1516/time/DtLogicalTimeDoubleIntervalFactory";

// Chooses the Java classes once per process, the first caller's choice; true when they are the federate's own.
bool ownClassesChosen() {
  std::string const uninitialized("time class names uninitialized");
  // Threads making factories at once choose the class names once, the first of them (issue 54: ten threads
  // asked together); unguarded, one would write a name another is reading.
  static std::mutex theNaming;
  std::lock_guard<std::mutex> const naming(theNaming);
  if (Dt1516jniLogicalTimeFactoryImpl::timeClassName() == uninitialized ||
      Dt1516jniLogicalTimeFactoryImpl::timeIntervalClassName() == uninitialized) {
    char const* timeClass = std::getenv("RTI_JAVA_TIME_CLASS");
    char const* intervalClass = std::getenv("RTI_JAVA_TIME_INTERVAL_CLASS");
    if (timeClass != nullptr && intervalClass != nullptr) {
      Dt1516jniLogicalTimeFactoryImpl::setTimeClassName(timeClass);
      Dt1516jniLogicalTimeFactoryImpl::setTimeIntervalClassName(intervalClass);
    } else {
      Dt1516jniLogicalTimeFactoryImpl::setTimeClassName(theTimeClass);
      Dt1516jniLogicalTimeFactoryImpl::setTimeIntervalClassName(theIntervalClass);
    }
  }
  return Dt1516jniLogicalTimeFactoryImpl::timeClassName() != theTimeClass ||
         Dt1516jniLogicalTimeFactoryImpl::timeIntervalClassName() != theIntervalClass;
}

// Whether the library makes a factory of this name, told by the name alone.
bool namesATime(std::wstring const& implementationName, bool federatesClasses) {
  return federatesClasses || implementationName.empty() || implementationName == L"HLAfloat64Time";
}

}  // namespace

namespace rti1516 {

std::unique_ptr<LogicalTimeFactory> LogicalTimeFactoryFactory::makeLogicalTimeFactory(
    std::wstring const& implementationName) {
  // The machine first: the class names are chosen at the first call that has one.
  if (jrtiMachineForFactory(jrti_get_environment(false), jrti1516ErrorPrefix) == nullptr)
    return std::unique_ptr<LogicalTimeFactory>();
  bool const federatesClasses = ownClassesChosen();
  // Another name is a time this library does not have: its bytes (another federate's integer time, say) read as
  // doubles would be other times (issue 54: an integer federation's bounds read as NaN and subnormals). No factory,
  // whose caller names the time in its error.
  if (!namesATime(implementationName, federatesClasses)) return std::unique_ptr<LogicalTimeFactory>();
  std::unique_ptr<Dt1516jniLogicalTimeFactoryImpl> factory(new Dt1516jniLogicalTimeFactoryImpl);
  // A factory without its Java objects would make times that do nothing, a failure the join would report as
  // success: the caller gets none, and says that no factory could be made.
  if (!factory->hasJavaObjects()) return std::unique_ptr<LogicalTimeFactory>();
  return std::unique_ptr<LogicalTimeFactory>(factory.release());
}

}  // namespace rti1516

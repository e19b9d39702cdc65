// The time library's entry point: every 1516-2000 factory is Java-backed. The library's own times are the
// double-valued Java times, made for the empty name and for their name, HLAfloat64Time; times of the federate's
// own Java classes (RTI_JAVA_TIME_CLASS and RTI_JAVA_TIME_INTERVAL_CLASS) for any name, which the federate chose
// them for. A factory's times and intervals carry its name.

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
  // Threads making factories at once choose the class names once, the first of them.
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
  std::wstring const& own = Dt1516jniLogicalTimeFactoryImpl::theImplementationName;
  return federatesClasses || implementationName.empty() || implementationName == own;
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
  // doubles would be other times. No factory, whose caller names the time in its error.
  if (!namesATime(implementationName, federatesClasses)) return std::unique_ptr<LogicalTimeFactory>();
  std::unique_ptr<Dt1516jniLogicalTimeFactoryImpl> factory(new Dt1516jniLogicalTimeFactoryImpl);
  // A factory without its Java objects would make times that do nothing, a failure the join would report as
  // success: the caller gets none, and says that no factory could be made.
  if (!factory->hasJavaObjects()) return std::unique_ptr<LogicalTimeFactory>();
  // Unnamed, the federate's own classes go by the name of their time factory class.
  if (!implementationName.empty()) {
    factory->setName(implementationName);
  } else if (federatesClasses) {
    std::string const cls = Dt1516jniLogicalTimeFactoryImpl::timeClassName();
    factory->setName(std::wstring(cls.begin(), cls.end()));
  }
  return std::unique_ptr<LogicalTimeFactory>(factory.release());
}

}  // namespace rti1516

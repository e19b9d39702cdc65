// The entry point of the Java-capable time library: the built-in float and integer times by their names, and a
// Java-backed factory for any other name or when RTI_JAVA_TIME_CLASS and RTI_JAVA_TIME_INTERVAL_CLASS name the
// Java classes.

#include <RTI/LogicalTimeFactory.h>
#include <RTI/time/HLAfloat64TimeFactory.h>
#include <RTI/time/HLAinteger64TimeFactory.h>

#include <cstdlib>

#include "1516ejniCommon.h"
#include "Dt1516ejniLogicalTimeFactoryImpl.h"
#include "jrtiJavaCalls.h"

namespace rti1516e {

std::unique_ptr<LogicalTimeFactory> LogicalTimeFactoryFactory::makeLogicalTimeFactory(
    std::wstring const& implementationName) {
  char const* const floatClass = "com/qor/qorrti1516e/time/DtHLAfloat64TimeFactory";
  char const* const integerClass = "com/qor/qorrti1516e/time/DtHLAinteger64TimeFactory";
  char const* timeClass = std::getenv("RTI_JAVA_TIME_CLASS");
  char const* intervalClass = std::getenv("RTI_JAVA_TIME_INTERVAL_CLASS");
  // Both variables set choose the Java classes they name, whatever the name; one alone counts as neither.
  bool const javaClasses = timeClass != nullptr && intervalClass != nullptr;
  bool const floatName = implementationName.empty() || implementationName == L"HLAfloat64Time";
  bool const integerName = implementationName == L"HLAinteger64Time";
  if (javaClasses) {
    Dt1516ejniLogicalTimeFactoryImpl::setTimeClassName(timeClass);
    Dt1516ejniLogicalTimeFactoryImpl::setTimeIntervalClassName(intervalClass);
  } else {
    char const* const recorded = integerName ? integerClass : floatClass;
    Dt1516ejniLogicalTimeFactoryImpl::setTimeClassName(recorded);
    Dt1516ejniLogicalTimeFactoryImpl::setTimeIntervalClassName(recorded);
    if (floatName) return std::unique_ptr<LogicalTimeFactory>(new HLAfloat64TimeFactory);
    if (integerName) return std::unique_ptr<LogicalTimeFactory>(new HLAinteger64TimeFactory);
  }
  // The thread's environment, or the thread attached to a running machine; at exception level "2" a failure of
  // that lookup leaves the maker as the library's FederateInternalError, before any machine is started.
  if (jrtiMachineForFactory(jrti_get_environment(false), jrti1516eErrorPrefix) == nullptr)
    return std::unique_ptr<LogicalTimeFactory>();
  return std::unique_ptr<LogicalTimeFactory>(new Dt1516ejniLogicalTimeFactoryImpl);
}

}  // namespace rti1516e

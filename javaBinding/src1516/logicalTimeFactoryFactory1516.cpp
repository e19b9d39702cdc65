// The time library's entry point: every 1516-2000 factory is Java-backed, whatever the implementation name.

#include <RTI/LogicalTimeFactory.h>

#include <cstdlib>
#include <mutex>

#include "1516jniCommon.h"
#include "Dt1516jniLogicalTimeFactoryImpl.h"
#include "jrtiJavaCalls.h"

namespace rti1516 {

std::unique_ptr<LogicalTimeFactory> LogicalTimeFactoryFactory::makeLogicalTimeFactory(std::wstring const&) {
  if (jrtiMachineForFactory("RTI 1516", "qorrti1516.jar") == nullptr) return std::unique_ptr<LogicalTimeFactory>();
  {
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
        Dt1516jniLogicalTimeFactoryImpl::setTimeClassName("com/qor/qorrti1516/time/DtLogicalTimeDoubleFactory");
        Dt1516jniLogicalTimeFactoryImpl::setTimeIntervalClassName(
            "com/qor/qorrti1516/time/DtLogicalTimeDoubleIntervalFactory");
      }
    }
  }
  std::unique_ptr<Dt1516jniLogicalTimeFactoryImpl> factory(new Dt1516jniLogicalTimeFactoryImpl);
  // A factory without its Java objects could make nothing: the caller gets none.
  if (!factory->hasJavaObjects()) return std::unique_ptr<LogicalTimeFactory>();
  return std::unique_ptr<LogicalTimeFactory>(factory.release());
}

}  // namespace rti1516

#pragma once

#include <RTI/Exception.h>
#include <RTI/LogicalTime.h>
#include <RTI/LogicalTimeInterval.h>
#include <RTI/SpecificConfig.h>

#include <memory>
#include <string>

namespace rti1516 {

// Makes the times and intervals of one representation: a new time is initial, a new interval zero.
class RTI_EXPORT LogicalTimeFactory {
 public:
  virtual ~LogicalTimeFactory();

  // Throw InternalError.
  virtual std::unique_ptr<LogicalTime> makeLogicalTime() = 0;
  virtual std::unique_ptr<LogicalTimeInterval> makeLogicalTimeInterval() = 0;
};

// Provided by the time library: the factory of the named representation, or an empty pointer when none can be
// made.
class RTI_EXPORT_FEDTIME LogicalTimeFactoryFactory {
 public:
  static std::unique_ptr<LogicalTimeFactory> makeLogicalTimeFactory(std::wstring const& implementationName);
};

}  // namespace rti1516

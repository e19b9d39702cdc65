#pragma once

#include <RTI/Exception.h>
#include <RTI/LogicalTime.h>
#include <RTI/LogicalTimeInterval.h>
#include <RTI/SpecificConfig.h>
#include <RTI/VariableLengthData.h>

#include <memory>
#include <string>

namespace rti1516e {

// Makes and decodes the times and intervals of one representation.
class RTI_EXPORT LogicalTimeFactory {
 public:
  virtual ~LogicalTimeFactory();

  virtual std::unique_ptr<LogicalTime> makeInitial() = 0;
  virtual std::unique_ptr<LogicalTime> makeFinal() = 0;
  virtual std::unique_ptr<LogicalTimeInterval> makeZero() = 0;
  virtual std::unique_ptr<LogicalTimeInterval> makeEpsilon() = 0;

  virtual std::unique_ptr<LogicalTime> decodeLogicalTime(VariableLengthData const& encodedLogicalTime) = 0;
  virtual std::unique_ptr<LogicalTime> decodeLogicalTime(void* buffer, size_t bufferSize) = 0;
  virtual std::unique_ptr<LogicalTimeInterval> decodeLogicalTimeInterval(VariableLengthData const& encodedValue) = 0;
  virtual std::unique_ptr<LogicalTimeInterval> decodeLogicalTimeInterval(void* buffer, size_t bufferSize) = 0;

  virtual std::wstring getName() const = 0;
};

// Makes the factory of a time representation from its implementation name, an empty pointer when the name
// is not known.
class RTI_EXPORT LogicalTimeFactoryFactory {
 public:
  static std::unique_ptr<LogicalTimeFactory> makeLogicalTimeFactory(std::wstring const& implementationName);
};

// The factories of the standard representations, chosen by implementation name.
class RTI_EXPORT HLAlogicalTimeFactoryFactory {
 public:
  // An empty pointer for a name that is not one of the standard representations.
  static std::unique_ptr<LogicalTimeFactory> makeLogicalTimeFactory(std::wstring const& implementationName);
};

}  // namespace rti1516e

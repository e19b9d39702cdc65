/*
 * Defines the interface for a span of time, the counterpart of LogicalTime, used for steps between
 * times and for the lookahead of a regulating federate. An interval comes from LogicalTimeFactory
 * as zero and is then set, decoded, or computed from two times.
 */
#pragma once

#include <RTI/Exception.h>
#include <RTI/SpecificConfig.h>
#include <RTI/VariableLengthData.h>

#include <ostream>
#include <string>

namespace rti1516 {

class LogicalTime;

// Abstract distance between two logical times.
class RTI_EXPORT LogicalTimeInterval {
 public:
  // Virtual because intervals are deleted through the base pointer that the factory returns.
  virtual ~LogicalTimeInterval();

  // Zero leaves a time unchanged when added; epsilon is the smallest step above zero that the
  // representation has.
  virtual void setZero() = 0;
  virtual bool isZero() const = 0;
  virtual void setEpsilon() = 0;
  virtual bool isEpsilon() const = 0;

  // Throws InvalidLogicalTimeInterval.
  virtual LogicalTimeInterval& operator=(LogicalTimeInterval const& value) = 0;

  // Makes this interval the first time minus the second. Throws InvalidLogicalTime.
  virtual void setToDifference(LogicalTime const& minuend, LogicalTime const& subtrahend) = 0;

  // Throw InvalidLogicalTimeInterval.
  virtual LogicalTimeInterval& operator+=(LogicalTimeInterval const& addend) = 0;
  virtual LogicalTimeInterval& operator-=(LogicalTimeInterval const& subtrahend) = 0;

  // Throw InvalidLogicalTimeInterval.
  virtual bool operator>(LogicalTimeInterval const& value) const = 0;
  virtual bool operator<(LogicalTimeInterval const& value) const = 0;
  virtual bool operator==(LogicalTimeInterval const& value) const = 0;
  virtual bool operator>=(LogicalTimeInterval const& value) const = 0;
  virtual bool operator<=(LogicalTimeInterval const& value) const = 0;

  // The bytes carry meaning only for the same representation, so decode them into an interval from
  // the same kind of factory.
  virtual VariableLengthData encode() const = 0;
  virtual unsigned long encodedLength() const = 0;
  // Throws CouldNotEncode.
  virtual unsigned long encode(void* buffer, unsigned long bufferSize) const = 0;
  // Throw InternalError, CouldNotDecode.
  virtual void decode(VariableLengthData const& encodedValue) = 0;
  virtual void decode(void* buffer, unsigned long bufferSize) = 0;

  virtual std::wstring toString() const = 0;
  virtual std::wstring implementationName() const = 0;
};

RTI_EXPORT std::wostream& operator<<(std::wostream& stream, LogicalTimeInterval const& interval);

}  // namespace rti1516

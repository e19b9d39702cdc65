/*
 * Defines the interface through which the RTI and a federate handle time without knowing its
 * representation. Times are moved by adding or subtracting a LogicalTimeInterval and compared with
 * each other. Since the class is abstract, a caller passes references and gets new objects from
 * LogicalTimeFactory; a query such as queryLogicalTime writes into a time the caller already made.
 */
#pragma once

#include <RTI/Exception.h>
#include <RTI/SpecificConfig.h>
#include <RTI/VariableLengthData.h>

#include <ostream>
#include <string>

namespace rti1516 {

// This header and LogicalTimeInterval.h declare each other's class instead of including each
// other, which would be circular.
class LogicalTimeInterval;

// Abstract logical time; the concrete representation comes from the time library.
class RTI_EXPORT LogicalTime {
 public:
  // Virtual because the factory returns a unique_ptr to this base, which deletes the concrete time
  // through it.
  virtual ~LogicalTime();

  virtual void setInitial() = 0;
  virtual bool isInitial() const = 0;
  virtual void setFinal() = 0;
  virtual bool isFinal() const = 0;

  // Throws InvalidLogicalTime.
  virtual LogicalTime& operator=(LogicalTime const& value) = 0;
  // Throw IllegalTimeArithmetic, InvalidLogicalTimeInterval.
  virtual LogicalTime& operator+=(LogicalTimeInterval const& addend) = 0;
  virtual LogicalTime& operator-=(LogicalTimeInterval const& subtrahend) = 0;

  // Throw InvalidLogicalTime.
  virtual bool operator>(LogicalTime const& value) const = 0;
  virtual bool operator<(LogicalTime const& value) const = 0;
  virtual bool operator==(LogicalTime const& value) const = 0;
  virtual bool operator>=(LogicalTime const& value) const = 0;
  virtual bool operator<=(LogicalTime const& value) const = 0;

  virtual VariableLengthData encode() const = 0;
  virtual unsigned long encodedLength() const = 0;
  // Throws CouldNotEncode.
  virtual unsigned long encode(void* buffer, unsigned long bufferSize) const = 0;
  // Throw InternalError, CouldNotDecode.
  virtual void decode(VariableLengthData const& encodedLogicalTime) = 0;
  virtual void decode(void* buffer, unsigned long bufferSize) = 0;

  virtual std::wstring toString() const = 0;
  virtual std::wstring implementationName() const = 0;
};

RTI_EXPORT std::wostream& operator<<(std::wostream& stream, LogicalTime const& time);

}  // namespace rti1516

#pragma once

#include <RTI/LogicalTimeFactory.h>
#include <RTI/SpecificConfig.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>

#include <memory>

namespace rti1516e {

class RTI_EXPORT HLAfloat64TimeFactory : public LogicalTimeFactory {
 public:
  HLAfloat64TimeFactory();
  ~HLAfloat64TimeFactory() override;

  std::unique_ptr<LogicalTime> makeInitial() override;
  std::unique_ptr<LogicalTime> makeFinal() override;
  std::unique_ptr<LogicalTimeInterval> makeZero() override;
  std::unique_ptr<LogicalTimeInterval> makeEpsilon() override;

  std::unique_ptr<LogicalTime> decodeLogicalTime(VariableLengthData const& encodedLogicalTime) override;
  std::unique_ptr<LogicalTime> decodeLogicalTime(void* buffer, size_t bufferSize) override;
  std::unique_ptr<LogicalTimeInterval> decodeLogicalTimeInterval(VariableLengthData const& encodedValue) override;
  std::unique_ptr<LogicalTimeInterval> decodeLogicalTimeInterval(void* buffer, size_t bufferSize) override;

  std::wstring getName() const override;

  virtual std::unique_ptr<HLAfloat64Time> makeLogicalTime(double value);
  virtual std::unique_ptr<HLAfloat64Interval> makeLogicalTimeInterval(double value);
};

}  // namespace rti1516e

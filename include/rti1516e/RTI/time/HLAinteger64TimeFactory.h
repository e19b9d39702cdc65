#pragma once

#include <RTI/LogicalTimeFactory.h>
#include <RTI/SpecificConfig.h>
#include <RTI/time/HLAinteger64Interval.h>
#include <RTI/time/HLAinteger64Time.h>

#include <memory>

namespace rti1516e {

class RTI_EXPORT HLAinteger64TimeFactory : public LogicalTimeFactory {
 public:
  HLAinteger64TimeFactory();
  ~HLAinteger64TimeFactory() override;

  std::unique_ptr<LogicalTime> makeInitial() override;
  std::unique_ptr<LogicalTime> makeFinal() override;
  std::unique_ptr<LogicalTimeInterval> makeZero() override;
  std::unique_ptr<LogicalTimeInterval> makeEpsilon() override;

  std::unique_ptr<LogicalTime> decodeLogicalTime(VariableLengthData const& encodedLogicalTime) override;
  std::unique_ptr<LogicalTime> decodeLogicalTime(void* buffer, size_t bufferSize) override;
  std::unique_ptr<LogicalTimeInterval> decodeLogicalTimeInterval(VariableLengthData const& encodedValue) override;
  std::unique_ptr<LogicalTimeInterval> decodeLogicalTimeInterval(void* buffer, size_t bufferSize) override;

  std::wstring getName() const override;

  virtual std::unique_ptr<HLAinteger64Time> makeLogicalTime(long long value);
  virtual std::unique_ptr<HLAinteger64Interval> makeLogicalTimeInterval(long long value);
};

}  // namespace rti1516e

#pragma once

#include <RTI/LogicalTime.h>
#include <RTI/LogicalTimeInterval.h>
#include <RTI/SpecificConfig.h>

namespace rti1516e {

class HLAinteger64IntervalImpl;

class RTI_EXPORT HLAinteger64Interval : public LogicalTimeInterval {
 public:
  HLAinteger64Interval();
  HLAinteger64Interval(long long value);
  HLAinteger64Interval(LogicalTimeInterval const& value);
  HLAinteger64Interval(HLAinteger64Interval const& value);
  ~HLAinteger64Interval() override;

  void setZero() override;
  bool isZero() const override;
  void setEpsilon() override;
  bool isEpsilon() const override;

  LogicalTimeInterval& operator=(LogicalTimeInterval const& value) override;
  LogicalTimeInterval& operator+=(LogicalTimeInterval const& addend) override;
  LogicalTimeInterval& operator-=(LogicalTimeInterval const& subtrahend) override;

  bool operator>(LogicalTimeInterval const& value) const override;
  bool operator<(LogicalTimeInterval const& value) const override;
  bool operator==(LogicalTimeInterval const& value) const override;
  bool operator>=(LogicalTimeInterval const& value) const override;
  bool operator<=(LogicalTimeInterval const& value) const override;

  void setToDifference(LogicalTime const& minuend, LogicalTime const& subtrahend) override;

  VariableLengthData encode() const override;
  size_t encode(void* buffer, size_t bufferSize) const override;
  size_t encodedLength() const override;
  void decode(VariableLengthData const& encodedValue) override;
  void decode(void* buffer, size_t bufferSize) override;

  std::wstring toString() const override;
  std::wstring implementationName() const override;

  virtual long long getInterval() const;
  virtual void setInterval(long long value);
  virtual HLAinteger64Interval& operator=(HLAinteger64Interval const& value);

  operator long long() const;

 private:
  HLAinteger64IntervalImpl* _impl;
};

}  // namespace rti1516e

#pragma once

// Times and intervals of given values, made through their decode: the default Java classes encode a value as
// its IEEE 754 double in 8 bytes, most significant first.

#include <RTI/LogicalTime.h>
#include <RTI/LogicalTimeFactory.h>
#include <RTI/LogicalTimeInterval.h>
#include <RTI/VariableLengthData.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace QorTest {

inline std::string doubleBytes(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, 8);
  std::string bytes(8, '\0');
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<char>(bits >> (56 - 8 * i));
  return bytes;
}

inline std::unique_ptr<rti1516::LogicalTime> timeOf(rti1516::LogicalTimeFactory& factory, double value) {
  auto time = factory.makeLogicalTime();
  std::string bytes = doubleBytes(value);
  time->decode(&bytes[0], bytes.size());
  return time;
}

inline std::unique_ptr<rti1516::LogicalTimeInterval> intervalOf(rti1516::LogicalTimeFactory& factory, double value) {
  auto interval = factory.makeLogicalTimeInterval();
  std::string bytes = doubleBytes(value);
  interval->decode(&bytes[0], bytes.size());
  return interval;
}

inline std::string bytesOf(rti1516::VariableLengthData const& data) {
  return std::string(static_cast<char const*>(data.data()), data.size());
}

}  // namespace QorTest

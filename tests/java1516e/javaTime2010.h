#pragma once

// Values of the Java-backed 1516-2010 times, made through their decode: the Java time classes of the binding
// encode a value in 8 bytes, most significant first (the double's IEEE 754 bits, or the 64-bit integer).

#include <RTI/LogicalTime.h>
#include <RTI/LogicalTimeFactory.h>
#include <RTI/LogicalTimeInterval.h>
#include <RTI/VariableLengthData.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace QorTest {

inline std::string bigEndian(std::uint64_t bits) {
  std::string bytes(8, '\0');
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<char>(bits >> (56 - 8 * i));
  return bytes;
}

inline std::string doubleBytes2010(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, 8);
  return bigEndian(bits);
}

inline std::string longBytes(std::int64_t value) { return bigEndian(static_cast<std::uint64_t>(value)); }

inline std::unique_ptr<rti1516e::LogicalTime> timeFrom(rti1516e::LogicalTimeFactory& factory, std::string bytes) {
  return factory.decodeLogicalTime(&bytes[0], bytes.size());
}

inline std::unique_ptr<rti1516e::LogicalTimeInterval> intervalFrom(rti1516e::LogicalTimeFactory& factory,
                                                                   std::string bytes) {
  return factory.decodeLogicalTimeInterval(&bytes[0], bytes.size());
}

inline std::string bytesOf2010(rti1516e::VariableLengthData const& data) {
  return std::string(static_cast<char const*>(data.data()), data.size());
}

inline std::unique_ptr<rti1516e::LogicalTimeFactory> make2010(std::wstring const& name) {
  return rti1516e::LogicalTimeFactoryFactory::makeLogicalTimeFactory(name);
}

// At exception level "2" the maker raises when no virtual machine runs yet (a Java federate always has one): a
// C++ test of that level makes its first factory with the level unset, which starts the machine, and then
// restores the level, which every later Java call reads again.
inline std::unique_ptr<rti1516e::LogicalTimeFactory> make2010StartingTheMachine(std::wstring const& name) {
  char const* const variable = "RTI_JAVA_FEDAMB_EXCEPTION_LEVEL";
  char const* const level = std::getenv(variable);
  std::string const saved = level != nullptr ? level : "";
  ::unsetenv(variable);
  auto factory = make2010(name);
  if (level != nullptr) ::setenv(variable, saved.c_str(), 1);
  return factory;
}

// How often text occurs in output.
inline int occurrences(std::string const& output, std::string const& text) {
  int count = 0;
  for (std::string::size_type at = output.find(text); at != std::string::npos; at = output.find(text, at + 1)) ++count;
  return count;
}

}  // namespace QorTest

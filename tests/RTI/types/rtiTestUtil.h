/*
 * Converts between the byte containers that the encoding tests use, and turns an encoder exception
 * into its text so that a test can compare the exact message.
 */
#pragma once

#include <RTI/VariableLengthData.h>
#include <RTI/encoding/DataElement.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rtitest {

inline std::vector<unsigned char> bytes(rti1516e::VariableLengthData const& data) {
  unsigned char const* p = static_cast<unsigned char const*>(data.data());
  // A null data pointer gives an empty vector, so no arithmetic is done on null.
  return p ? std::vector<unsigned char>(p, p + data.size()) : std::vector<unsigned char>();
}

inline std::vector<unsigned char> bytes(std::vector<char> const& data) {
  return std::vector<unsigned char>(data.begin(), data.end());
}

inline rti1516e::VariableLengthData vld(std::vector<unsigned char> const& b) {
  return rti1516e::VariableLengthData(b.data(), b.size());
}

inline std::vector<char> buf(std::vector<unsigned char> const& b) { return std::vector<char>(b.begin(), b.end()); }

// The message of the encoder exception the statement throws, or "no exception".
template <typename F>
std::wstring encoderError(F const& f) {
  try {
    f();
  } catch (rti1516e::EncoderException const& e) {
    // Exceptions of other types are not caught here and reach the test framework.
    return e.what();
  }
  return L"no exception";
}

}  // namespace rtitest

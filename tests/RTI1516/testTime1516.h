/*
 * Supplies a matching time, interval and factory whose arithmetic and comparisons work on plain
 * signed counts, so results are easy to predict. Both value types encode and decode through the
 * same pair of byte helpers, and the factory hands its one width to each object it makes. The
 * width is fixed at construction; assignment, arithmetic and decoding change only the count.
 * Operands are downcast without a check, so times and intervals from another implementation must
 * not be mixed in.
 */
#pragma once

// A small logical time of the tests' own for the 1516-2000 API: a 64-bit count, encoded big-endian in a chosen
// number of bytes (at least 8), so that the engine's length handling shows with odd and very large encodings.

#include <RTI/LogicalTime.h>
#include <RTI/LogicalTimeFactory.h>
#include <RTI/LogicalTimeInterval.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace testtime {

// Puts the count in the last eight bytes and zeros before it. With size 10, the value 258 gives
// eight zero bytes, then 1 and 2. A negative count gets zero padding too, not sign extension. The
// size must be at least 8, since the index is unsigned and would wrap below zero.
inline void putCount(std::int64_t value, unsigned char* out, unsigned long size) {
  std::memset(out, 0, size);
  for (int i = 0; i < 8; ++i)
    out[size - 1 - i] = static_cast<unsigned char>(static_cast<std::uint64_t>(value) >> (8 * i));
}

// Reads only the last eight bytes and ignores what stands before them, so an encoding of one width
// decodes into an object of another. The size is checked before the pointer is used.
inline std::int64_t getCount(void const* in, unsigned long size) {
  if (size < 8) throw rti1516::CouldNotDecode(L"short test time");
  auto const* p = static_cast<unsigned char const*>(in);
  // Gathered unsigned, so that shifting bits into the top position is well defined; the final cast
  // brings back the sign.
  std::uint64_t v = 0;
  for (unsigned long i = size - 8; i < size; ++i) v = (v << 8) | p[i];
  return static_cast<std::int64_t>(v);
}

std::int64_t const theFinal = INT64_MAX;

class Interval : public rti1516::LogicalTimeInterval {
 public:
  explicit Interval(unsigned long width, std::int64_t value = 0) : myWidth(width), myValue(value) {}
  void setZero() override { myValue = 0; }
  bool isZero() const override { return myValue == 0; }
  void setEpsilon() override { myValue = 1; }
  bool isEpsilon() const override { return myValue == 1; }
  // Copies the count alone: an 8-byte interval assigned from a 20-byte one still encodes in 8
  // bytes.
  LogicalTimeInterval& operator=(LogicalTimeInterval const& v) override {
    myValue = static_cast<Interval const&>(v).myValue;
    return *this;
  }
  // Defined below Time, because it needs that class complete to read its count.
  void setToDifference(rti1516::LogicalTime const& a, rti1516::LogicalTime const& b) override;
  LogicalTimeInterval& operator+=(LogicalTimeInterval const& v) override {
    myValue += static_cast<Interval const&>(v).myValue;
    return *this;
  }
  LogicalTimeInterval& operator-=(LogicalTimeInterval const& v) override {
    myValue -= static_cast<Interval const&>(v).myValue;
    return *this;
  }
  bool operator>(LogicalTimeInterval const& v) const override { return myValue > of(v); }
  bool operator<(LogicalTimeInterval const& v) const override { return myValue < of(v); }
  bool operator==(LogicalTimeInterval const& v) const override { return myValue == of(v); }
  bool operator>=(LogicalTimeInterval const& v) const override { return myValue >= of(v); }
  bool operator<=(LogicalTimeInterval const& v) const override { return myValue <= of(v); }
  rti1516::VariableLengthData encode() const override {
    std::vector<unsigned char> b(myWidth);
    putCount(myValue, b.data(), myWidth);
    return rti1516::VariableLengthData(b.data(), myWidth);
  }
  unsigned long encodedLength() const override { return myWidth; }
  // A larger buffer is accepted, but only its first myWidth bytes are written, and the result
  // tells the caller how many.
  unsigned long encode(void* buffer, unsigned long size) const override {
    if (size < myWidth) throw rti1516::CouldNotEncode(L"small buffer");
    putCount(myValue, static_cast<unsigned char*>(buffer), myWidth);
    return myWidth;
  }
  // A short encoding throws before the assignment, so the old count survives a failed decode.
  void decode(rti1516::VariableLengthData const& d) override { myValue = getCount(d.data(), d.size()); }
  void decode(void* buffer, unsigned long size) override { myValue = getCount(buffer, size); }
  std::wstring toString() const override { return std::to_wstring(myValue); }
  std::wstring implementationName() const override { return L"testInterval"; }
  std::int64_t value() const { return myValue; }

 private:
  static std::int64_t of(LogicalTimeInterval const& v) { return static_cast<Interval const&>(v).myValue; }
  unsigned long myWidth;
  std::int64_t myValue;
};

class Time : public rti1516::LogicalTime {
 public:
  explicit Time(unsigned long width, std::int64_t value = 0) : myWidth(width), myValue(value) {}
  // Initial is zero, not the lowest count, so subtracting an interval can give a time below the
  // initial one.
  void setInitial() override { myValue = 0; }
  bool isInitial() const override { return myValue == 0; }
  void setFinal() override { myValue = theFinal; }
  bool isFinal() const override { return myValue == theFinal; }
  LogicalTime& operator=(LogicalTime const& v) override {
    myValue = of(v);
    return *this;
  }
  LogicalTime& operator+=(rti1516::LogicalTimeInterval const& i) override {
    myValue += static_cast<Interval const&>(i).value();
    return *this;
  }
  LogicalTime& operator-=(rti1516::LogicalTimeInterval const& i) override {
    myValue -= static_cast<Interval const&>(i).value();
    return *this;
  }
  bool operator>(LogicalTime const& v) const override { return myValue > of(v); }
  bool operator<(LogicalTime const& v) const override { return myValue < of(v); }
  bool operator==(LogicalTime const& v) const override { return myValue == of(v); }
  bool operator>=(LogicalTime const& v) const override { return myValue >= of(v); }
  bool operator<=(LogicalTime const& v) const override { return myValue <= of(v); }
  rti1516::VariableLengthData encode() const override {
    std::vector<unsigned char> b(myWidth);
    putCount(myValue, b.data(), myWidth);
    return rti1516::VariableLengthData(b.data(), myWidth);
  }
  unsigned long encodedLength() const override { return myWidth; }
  unsigned long encode(void* buffer, unsigned long size) const override {
    if (size < myWidth) throw rti1516::CouldNotEncode(L"small buffer");
    putCount(myValue, static_cast<unsigned char*>(buffer), myWidth);
    return myWidth;
  }
  void decode(rti1516::VariableLengthData const& d) override { myValue = getCount(d.data(), d.size()); }
  void decode(void* buffer, unsigned long size) override { myValue = getCount(buffer, size); }
  std::wstring toString() const override { return std::to_wstring(myValue); }
  std::wstring implementationName() const override { return L"testTime"; }
  std::int64_t value() const { return myValue; }

 private:
  static std::int64_t of(LogicalTime const& v) { return static_cast<Time const&>(v).myValue; }
  unsigned long myWidth;
  std::int64_t myValue;
};

// Signed result: 17 minus 20 gives -3. It is inline because a header included by several sources
// may not define an ordinary function out of class.
inline void Interval::setToDifference(rti1516::LogicalTime const& a, rti1516::LogicalTime const& b) {
  myValue = static_cast<Time const&>(a).value() - static_cast<Time const&>(b).value();
}

// Makes times and intervals of one width; with failValues set it makes no value at all, as a time library
// whose objects could not be built.
class Factory : public rti1516::LogicalTimeFactory {
 public:
  // The default of 8 is the smallest width that getCount accepts.
  explicit Factory(unsigned long width = 8, bool failValues = false) : myWidth(width), myFail(failValues) {}
  std::unique_ptr<rti1516::LogicalTime> makeLogicalTime() override {
    if (myFail) return nullptr;
    return std::make_unique<Time>(myWidth, 17);  // deliberately not initial: the engine must set it
  }
  std::unique_ptr<rti1516::LogicalTimeInterval> makeLogicalTimeInterval() override {
    if (myFail) return nullptr;
    // Neither zero nor epsilon, so a caller that skips setZero or setEpsilon gets a visibly
    // different value.
    return std::make_unique<Interval>(myWidth, 5);
  }

 private:
  unsigned long myWidth;
  bool myFail;
};

}  // namespace testtime

/*
 * Wraps one signed tick count in each of two types, a point in time and a distance between points,
 * and moves every operation through that count. Operands arrive as base-class references, so each
 * type reads the other side through its static of(), which the arithmetic, comparisons and
 * assignments share. The encoded form is the raw bytes of the count, and encode and decode mirror
 * each other within a type. The factory hands out both types at tick zero, which is also what the
 * initial time and the zero interval mean here.
 */
#pragma once

#include <RTI/LogicalTime.h>
#include <RTI/LogicalTimeFactory.h>
#include <RTI/LogicalTimeInterval.h>

#include <cstring>
#include <limits>
#include <memory>
#include <string>

// A plain 1516-2000 logical time of whole ticks, for the tests of the callback chain: the chain copies and hands
// on times but never does arithmetic on them, so the federation's own (Java-backed) time is not needed here.
class TestInterval1516 : public rti1516::LogicalTimeInterval {
 public:
  explicit TestInterval1516(long long v = 0) : value(v) {}
  void setZero() override { value = 0; }
  bool isZero() const override { return value == 0; }
  void setEpsilon() override { value = 1; }
  bool isEpsilon() const override { return value == 1; }
  // Copies only the tick count; the argument has to be a TestInterval1516 as well, because of()
  // reads it as one.
  rti1516::LogicalTimeInterval& operator=(rti1516::LogicalTimeInterval const& other) override {
    value = of(other);
    return *this;
  }
  // Defined after TestTime1516, whose tick count it reads and which is not yet declared at this
  // point.
  void setToDifference(rti1516::LogicalTime const& minuend, rti1516::LogicalTime const& subtrahend) override;
  rti1516::LogicalTimeInterval& operator+=(rti1516::LogicalTimeInterval const& o) override {
    value += of(o);
    return *this;
  }
  rti1516::LogicalTimeInterval& operator-=(rti1516::LogicalTimeInterval const& o) override {
    value -= of(o);
    return *this;
  }
  bool operator>(rti1516::LogicalTimeInterval const& o) const override { return value > of(o); }
  bool operator<(rti1516::LogicalTimeInterval const& o) const override { return value < of(o); }
  bool operator==(rti1516::LogicalTimeInterval const& o) const override { return value == of(o); }
  bool operator>=(rti1516::LogicalTimeInterval const& o) const override { return value >= of(o); }
  bool operator<=(rti1516::LogicalTimeInterval const& o) const override { return value <= of(o); }
  // The bytes are in the host's own order and width, so they are meant to be decoded by the same
  // build on the same kind of machine.
  rti1516::VariableLengthData encode() const override { return rti1516::VariableLengthData(&value, sizeof value); }
  unsigned long encodedLength() const override { return sizeof value; }
  // Returns the bytes written, or 0 with the buffer untouched when it is too small. With an
  // eight-byte count, a size of 7 gives 0, while a size of 16 writes eight bytes and returns 8.
  unsigned long encode(void* buffer, unsigned long size) const override {
    if (size < sizeof value) return 0;
    std::memcpy(buffer, &value, sizeof value);
    return sizeof value;
  }
  // Accepts only the exact length of the count; data of another length leaves the earlier value in
  // place and reports nothing.
  void decode(rti1516::VariableLengthData const& data) override {
    if (data.size() == sizeof value) std::memcpy(&value, data.data(), sizeof value);
  }
  void decode(void* buffer, unsigned long size) override {
    if (size == sizeof value) std::memcpy(&value, buffer, sizeof value);
  }
  std::wstring toString() const override { return std::to_wstring(value); }
  std::wstring implementationName() const override { return L"TestTime1516"; }

  // The cast is unchecked, so the caller must pass a TestInterval1516; another implementation's
  // interval would be undefined behaviour.
  static long long of(rti1516::LogicalTimeInterval const& o) { return static_cast<TestInterval1516 const&>(o).value; }
  long long value;
};

class TestTime1516 : public rti1516::LogicalTime {
 public:
  explicit TestTime1516(long long v = 0) : value(v) {}
  TestTime1516(TestTime1516 const& other) : rti1516::LogicalTime(), value(other.value) {}
  void setInitial() override { value = 0; }
  bool isInitial() const override { return value == 0; }
  // The largest count doubles as the final time, so a time that reaches it by assignment or
  // decoding also answers true to isFinal().
  void setFinal() override { value = std::numeric_limits<long long>::max(); }
  bool isFinal() const override { return value == std::numeric_limits<long long>::max(); }
  rti1516::LogicalTime& operator=(rti1516::LogicalTime const& other) override {
    value = of(other);
    return *this;
  }
  // Chosen when both sides are TestTime1516; it copies the count directly and stays clear of the
  // base class's assignment.
  TestTime1516& operator=(TestTime1516 const& other) {
    value = other.value;
    return *this;
  }
  rti1516::LogicalTime& operator+=(rti1516::LogicalTimeInterval const& o) override {
    value += TestInterval1516::of(o);
    return *this;
  }
  rti1516::LogicalTime& operator-=(rti1516::LogicalTimeInterval const& o) override {
    value -= TestInterval1516::of(o);
    return *this;
  }
  bool operator>(rti1516::LogicalTime const& o) const override { return value > of(o); }
  bool operator<(rti1516::LogicalTime const& o) const override { return value < of(o); }
  bool operator==(rti1516::LogicalTime const& o) const override { return value == of(o); }
  bool operator>=(rti1516::LogicalTime const& o) const override { return value >= of(o); }
  bool operator<=(rti1516::LogicalTime const& o) const override { return value <= of(o); }
  rti1516::VariableLengthData encode() const override { return rti1516::VariableLengthData(&value, sizeof value); }
  unsigned long encodedLength() const override { return sizeof value; }
  unsigned long encode(void* buffer, unsigned long size) const override {
    if (size < sizeof value) return 0;
    std::memcpy(buffer, &value, sizeof value);
    return sizeof value;
  }
  void decode(rti1516::VariableLengthData const& data) override {
    if (data.size() == sizeof value) std::memcpy(&value, data.data(), sizeof value);
  }
  void decode(void* buffer, unsigned long size) override {
    if (size == sizeof value) std::memcpy(&value, buffer, sizeof value);
  }
  std::wstring toString() const override { return std::to_wstring(value); }
  std::wstring implementationName() const override { return L"TestTime1516"; }

  // Same precondition as the interval's of(): the reference must really be a TestTime1516. The
  // interval's setToDifference relies on it too.
  static long long of(rti1516::LogicalTime const& o) { return static_cast<TestTime1516 const&>(o).value; }
  long long value;
};

// Keeps the sign: ticks 12 and 5 give 7, while 5 and 12 give -7.
inline void TestInterval1516::setToDifference(rti1516::LogicalTime const& minuend,
                                              rti1516::LogicalTime const& subtrahend) {
  value = TestTime1516::of(minuend) - TestTime1516::of(subtrahend);
}

// Each call creates a new object that the caller owns, so no two times or intervals from here
// share state.
class TestTimeFactory1516 : public rti1516::LogicalTimeFactory {
 public:
  std::unique_ptr<rti1516::LogicalTime> makeLogicalTime() override { return std::make_unique<TestTime1516>(); }
  std::unique_ptr<rti1516::LogicalTimeInterval> makeLogicalTimeInterval() override {
    return std::make_unique<TestInterval1516>();
  }
};

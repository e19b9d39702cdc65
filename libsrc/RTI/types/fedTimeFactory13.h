#pragma once

#include <QOR/qzutil/qzString.h>
#include <RTI/LogicalTime.h>
#include <RTI/LogicalTimeFactory.h>
#include <RTI/LogicalTimeInterval.h>

#include <RTItime.hh>
#include <memory>
#include <ostream>
#include <string>

// The binding of the federate's time library (libtime13) to the engine of the HLA 1.3 build. The engine keeps
// times and intervals as logical-time values, one engine tree for every generation (issue 38); in this build each
// holds an RTI::FedTime made by the time library's class-level RTI::FedTimeFactory, so the engine's arithmetic,
// order and encoding are the federate's.
// The HLA 1.3 API has one type for times and lookaheads: a time and an interval both hold an RTI::FedTime and
// are added, subtracted and compared with each other as the time library does.

// A logical time over an RTI::FedTime that it owns. Initial is the zero time, final positive infinity.
class DtFedLogicalTime13 : public rti1516e::LogicalTime {
 public:
  // Takes ownership; a null time is refused with rti1516e::InvalidLogicalTime.
  explicit DtFedLogicalTime13(std::unique_ptr<RTI::FedTime> time, std::wstring const& name);
  ~DtFedLogicalTime13() override;

  RTI::FedTime const& fedTime() const { return *myTime; }
  RTI::FedTime& fedTime() { return *myTime; }

  void setInitial() override;
  bool isInitial() const override;
  void setFinal() override;
  bool isFinal() const override;
  rti1516e::LogicalTime& operator=(rti1516e::LogicalTime const& value) override;
  rti1516e::LogicalTime& operator+=(rti1516e::LogicalTimeInterval const& addend) override;
  rti1516e::LogicalTime& operator-=(rti1516e::LogicalTimeInterval const& subtrahend) override;
  bool operator>(rti1516e::LogicalTime const& value) const override;
  bool operator<(rti1516e::LogicalTime const& value) const override;
  bool operator==(rti1516e::LogicalTime const& value) const override;
  bool operator>=(rti1516e::LogicalTime const& value) const override;
  bool operator<=(rti1516e::LogicalTime const& value) const override;
  rti1516e::VariableLengthData encode() const override;
  size_t encode(void* buffer, size_t bufferSize) const override;
  size_t encodedLength() const override;
  void decode(rti1516e::VariableLengthData const& encoded) override;
  void decode(void* buffer, size_t bufferSize) override;
  std::wstring toString() const override;
  std::wstring implementationName() const override;

 private:
  std::unique_ptr<RTI::FedTime> myTime;
  std::wstring myName;
};

// A logical-time interval (an HLA 1.3 lookahead) over an RTI::FedTime that it owns.
class DtFedLogicalTimeInterval13 : public rti1516e::LogicalTimeInterval {
 public:
  explicit DtFedLogicalTimeInterval13(std::unique_ptr<RTI::FedTime> time, std::wstring const& name);
  ~DtFedLogicalTimeInterval13() override;

  RTI::FedTime const& fedTime() const { return *myTime; }
  RTI::FedTime& fedTime() { return *myTime; }

  void setZero() override;
  bool isZero() const override;
  void setEpsilon() override;
  bool isEpsilon() const override;
  rti1516e::LogicalTimeInterval& operator=(rti1516e::LogicalTimeInterval const& value) override;
  rti1516e::LogicalTimeInterval& operator+=(rti1516e::LogicalTimeInterval const& addend) override;
  rti1516e::LogicalTimeInterval& operator-=(rti1516e::LogicalTimeInterval const& subtrahend) override;
  bool operator>(rti1516e::LogicalTimeInterval const& value) const override;
  bool operator<(rti1516e::LogicalTimeInterval const& value) const override;
  bool operator==(rti1516e::LogicalTimeInterval const& value) const override;
  bool operator>=(rti1516e::LogicalTimeInterval const& value) const override;
  bool operator<=(rti1516e::LogicalTimeInterval const& value) const override;
  void setToDifference(rti1516e::LogicalTime const& minuend, rti1516e::LogicalTime const& subtrahend) override;
  rti1516e::VariableLengthData encode() const override;
  size_t encode(void* buffer, size_t bufferSize) const override;
  size_t encodedLength() const override;
  void decode(rti1516e::VariableLengthData const& encoded) override;
  void decode(void* buffer, size_t bufferSize) override;
  std::wstring toString() const override;
  std::wstring implementationName() const override;

 private:
  std::unique_ptr<RTI::FedTime> myTime;
  std::wstring myName;
};

// The values of the engine's time factory of the HLA 1.3 build (DtLogicalTimeFactory over the federate's
// RTI::FedTimeFactory): every one from RTI::FedTimeFactory::makeZero and decode.
class DtFedTimeFactory13 : public rti1516e::LogicalTimeFactory {
 public:
  explicit DtFedTimeFactory13(std::wstring const& name);
  ~DtFedTimeFactory13() override;

  std::unique_ptr<rti1516e::LogicalTime> makeInitial() override;
  std::unique_ptr<rti1516e::LogicalTime> makeFinal() override;
  std::unique_ptr<rti1516e::LogicalTimeInterval> makeZero() override;
  std::unique_ptr<rti1516e::LogicalTimeInterval> makeEpsilon() override;
  std::unique_ptr<rti1516e::LogicalTime> decodeLogicalTime(rti1516e::VariableLengthData const& encoded) override;
  std::unique_ptr<rti1516e::LogicalTime> decodeLogicalTime(void* buffer, size_t bufferSize) override;
  std::unique_ptr<rti1516e::LogicalTimeInterval> decodeLogicalTimeInterval(
      rti1516e::VariableLengthData const& encoded) override;
  std::unique_ptr<rti1516e::LogicalTimeInterval> decodeLogicalTimeInterval(void* buffer, size_t bufferSize) override;
  std::wstring getName() const override;

  // The engine's copies of a federate's time and lookahead (through the time's own encoding, so that the copy
  // is of the time library's class); the federate keeps its object.
  std::unique_ptr<rti1516e::LogicalTime> timeOf(RTI::FedTime const& time);
  std::unique_ptr<rti1516e::LogicalTimeInterval> intervalOf(RTI::FedTime const& time);

 private:
  std::wstring myName;
};

// A new RTI::FedTime (owned by the caller) decoded from bytes of the wire or a save file: refuses, with
// rti1516e::CouldNotDecode, fewer bytes than a time of the library encodes into and a time whose encoding is
// longer than the bytes given, so that the library's length-less decode never reads beyond them.
std::unique_ptr<RTI::FedTime> DtDecodeFedTime13(void const* bytes, size_t size);

// A new RTI::FedTime (owned by the caller) holding the same value as the federate's time.
std::unique_ptr<RTI::FedTime> DtCopyFedTime13(RTI::FedTime const& time);

// The RTI::FedTime that an engine time or interval of this build holds; rti1516e::InvalidLogicalTime for a
// value of another time implementation.
RTI::FedTime const& DtFedTimeOf13(rti1516e::LogicalTime const& time);
RTI::FedTime const& DtFedTimeOf13(rti1516e::LogicalTimeInterval const& interval);

// The printable form of a time for diagnostics: "+(X)" for positive infinity, "unprintable" when the time's
// printable form is longer than 2047 characters.
void setPrintableString(RTI::FedTime const& time, QORRti::DtString& text);

namespace RTI {
// The time's printable form, of any length.
std::ostream& operator<<(std::ostream& stream, FedTime const& time);
}  // namespace RTI

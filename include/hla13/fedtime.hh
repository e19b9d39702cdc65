#pragma once

#include "RTI.hh"

// The double-valued logical time that federates commonly use, implemented by the federate's time library
// (libtime13). A time never holds NaN: a NaN value or result is refused with InvalidFederationTime. Every
// operation that takes an RTI::FedTime throws InvalidFederationTime when that time is not an RTIfedTime.
class RTI_EXPORT_FEDTIME RTIfedTime : public RTI::FedTime {
 public:
  RTIfedTime();
  // InvalidFederationTime
  RTIfedTime(RTI::Double const& time);
  // InvalidFederationTime
  RTIfedTime(RTI::FedTime const& time);
  RTIfedTime(RTIfedTime const& time);
  ~RTIfedTime() override;

  void setZero() override;
  RTI::Boolean isZero() override;
  void setEpsilon() override;
  void setPositiveInfinity() override;
  RTI::Boolean isPositiveInfinity() override;

  // InvalidFederationTime
  RTI::FedTime& operator+=(RTI::FedTime const& time) override;
  // InvalidFederationTime
  RTI::FedTime& operator-=(RTI::FedTime const& time) override;
  // InvalidFederationTime
  RTI::Boolean operator<=(RTI::FedTime const& time) const override;
  // InvalidFederationTime
  RTI::Boolean operator<(RTI::FedTime const& time) const override;
  // InvalidFederationTime
  RTI::Boolean operator>=(RTI::FedTime const& time) const override;
  // InvalidFederationTime
  RTI::Boolean operator>(RTI::FedTime const& time) const override;
  // InvalidFederationTime
  RTI::Boolean operator==(RTI::FedTime const& time) const override;
  // InvalidFederationTime
  RTI::FedTime& operator=(RTI::FedTime const& time) override;

  // Eight bytes: the IEEE 754 double in network byte order.
  int encodedLength() const override;
  void encode(char* buffer) const override;
  // The shortest text that reads back as the same double ("1.5", "inf").
  int getPrintableLength() const override;
  void getPrintableString(char* text) override;

  // The bounded forms: ValueLengthExceeded when the buffer holds fewer than encodedLength() bytes (or the
  // text buffer fewer than getPrintableLength() + 1); InvalidFederationTime when the bytes decode to NaN.
  using RTI::FedTime::encode;
  void encode(char* buffer, RTI::ULong length) const;
  static RTIfedTime* decode(char const* buffer, RTI::ULong length);
  void getPrintableString(char* text, RTI::ULong length) const;

  RTI::Double getTime() const;
  // InvalidFederationTime
  RTIfedTime& operator=(RTIfedTime const& time);
  // InvalidFederationTime
  RTIfedTime& operator=(RTI::Double const& time);

  // InvalidFederationTime
  RTIfedTime operator+(RTI::FedTime const& time) const;
  // InvalidFederationTime
  RTIfedTime operator-(RTI::FedTime const& time) const;

  RTI::Boolean operator==(RTI::Double const& time) const;
  RTI::Boolean operator<(RTI::Double const& time) const;
  RTI::Boolean operator<=(RTI::Double const& time) const;
  RTI::Boolean operator>(RTI::Double const& time) const;
  RTI::Boolean operator>=(RTI::Double const& time) const;

 private:
  RTI::Double _fedTime;
};

#pragma once

// The HLA 1.3 form of a MOM attribute or parameter value: every value is printable text with one closing NUL,
// which other federates' MOM tools read and write, so the texts below are a wire format. A value built empty
// holds no bytes at all ("no value"), which is not the same as the empty text (one NUL byte). Included through
// momNetParam.h, which holds the enumerations both forms share.

#include <QOR/qzutil/qzCliServer.h>
#include <QOR/qzutil/qzFedTargetTypes.h>
#include <QOR/qzutil/qzString.h>

#include <RTItypes.hh>

#include "momNetParam.h"

namespace RTI {
class AttributeHandleSet;
class AttributeHandleValuePairSet;
class ParameterHandleValuePairSet;
class FederateHandleSet;
class FedTime;
class FederateAmbassador;
class Region;
}  // namespace RTI

class DtMomHandleList;
class DtMomTallyList;

// The alert kinds of the HLA 1.3 MOM's Alert report.
enum DtMomAlertTypes : int { DtMomRtiException = 0, DtMomRtiInternalError = 1, DtMomFederateInternalError = 2 };
// Who called what a service report describes: the federate (a service) or the RTI (a callback).
enum DtMomInitiatorOptions : int { DtMomInitiatorFederate = 0, DtMomInitiatorRti = 1 };

// The texts of RTI::ResignAction, by its value; entry 0 stands for no action of the API and is never read.
extern char const* const theResignActionLabels[];
extern int const theNumberResignLabels;

class DtMomNetParameter : public QORRti::DtBaseMsg {
 public:
  DtMomNetParameter();
  // With a null holder the bytes are copied; with one the value works on the holder's memory.
  DtMomNetParameter(char const* data, int length, QORRti::DtBufferPlaceHolder* holder);
  // The value at the position (not the handle) of the set: a copy, or a view of the set's bytes that must not
  // outlive the set. A position outside the set gives no value.
  DtMomNetParameter(RTI::ParameterHandleValuePairSet const& set, int index, bool copy);
  DtMomNetParameter(DtMomNetParameter const& other);
  DtMomNetParameter& operator=(DtMomNetParameter const& other);
  ~DtMomNetParameter() override;

  explicit DtMomNetParameter(bool value) : DtMomNetParameter() { *this = value; }
  explicit DtMomNetParameter(int value) : DtMomNetParameter() { *this = value; }
  explicit DtMomNetParameter(unsigned int value) : DtMomNetParameter() { *this = value; }
  explicit DtMomNetParameter(long value) : DtMomNetParameter() { *this = value; }
  explicit DtMomNetParameter(unsigned long value) : DtMomNetParameter() { *this = value; }
  explicit DtMomNetParameter(double value) : DtMomNetParameter() { *this = value; }
  explicit DtMomNetParameter(char const* value) : DtMomNetParameter() { *this = value; }
  explicit DtMomNetParameter(wchar_t const* value) : DtMomNetParameter() { *this = value; }
  explicit DtMomNetParameter(QORRti::DtString const& value) : DtMomNetParameter() { *this = value; }
  // Whether the pointer is set, as "True" or "False".
  explicit DtMomNetParameter(unsigned int const* value) : DtMomNetParameter() { *this = value != nullptr; }
  explicit DtMomNetParameter(RTI::AttributeHandleSet const* value) : DtMomNetParameter() { *this = value != nullptr; }
  explicit DtMomNetParameter(RTI::Boolean value) : DtMomNetParameter() { *this = value == RTI::RTI_TRUE; }
  explicit DtMomNetParameter(RTI::AttributeHandleSet const& value) : DtMomNetParameter() { *this = value; }
  explicit DtMomNetParameter(RTI::AttributeHandleValuePairSet const& value) : DtMomNetParameter() { *this = value; }
  explicit DtMomNetParameter(RTI::ParameterHandleValuePairSet const& value) : DtMomNetParameter() { *this = value; }
  explicit DtMomNetParameter(RTI::FederateHandleSet const& value) : DtMomNetParameter() { *this = value; }
  explicit DtMomNetParameter(DtMomHandleList const& value) : DtMomNetParameter() { *this = value; }
  explicit DtMomNetParameter(DtMomTallyList const& value) : DtMomNetParameter() { *this = value; }
  explicit DtMomNetParameter(RTI::EventRetractionHandle_s const& value) : DtMomNetParameter() { *this = value; }
  explicit DtMomNetParameter(RTI::FedTime const& value) : DtMomNetParameter() { *this = value; }
  explicit DtMomNetParameter(RTI::FederateAmbassador const* value) : DtMomNetParameter() { *this = value; }
  explicit DtMomNetParameter(RTI::Region const& value) : DtMomNetParameter() { *this = value; }
  explicit DtMomNetParameter(RTI::Region const* value) : DtMomNetParameter() { *this = value; }
  explicit DtMomNetParameter(RTI::Region** value) : DtMomNetParameter() { *this = value; }
  explicit DtMomNetParameter(RTI::ResignAction value) : DtMomNetParameter() { *this = value; }
  explicit DtMomNetParameter(DtMomAttributeStateOptions value) : DtMomNetParameter() { *this = value; }
  explicit DtMomNetParameter(DtMomFederateStates value) : DtMomNetParameter() { *this = value; }
  explicit DtMomNetParameter(DtMomTimeManagerStates value) : DtMomNetParameter() { *this = value; }
  explicit DtMomNetParameter(QORRti::DtOrderType value) : DtMomNetParameter() { *this = value; }
  explicit DtMomNetParameter(QORRti::DtTransportType value) : DtMomNetParameter() { *this = value; }
  explicit DtMomNetParameter(DtMomAlertTypes value) : DtMomNetParameter() { *this = value; }
  explicit DtMomNetParameter(DtMomInitiatorOptions value) : DtMomNetParameter() { *this = value; }

  // Each replaces the value with its text and one NUL.
  DtMomNetParameter& operator=(bool value);
  DtMomNetParameter& operator=(int value);
  DtMomNetParameter& operator=(unsigned int value);
  DtMomNetParameter& operator=(long value);
  DtMomNetParameter& operator=(unsigned long value);
  // "%.13g".
  DtMomNetParameter& operator=(double value);
  // A null text is the empty text.
  DtMomNetParameter& operator=(char const* value);
  // Each character reduced to its low 8 bits.
  DtMomNetParameter& operator=(wchar_t const* value);
  DtMomNetParameter& operator=(QORRti::DtString const& value);
  // The handles in the set's order, "," between them; pair sets give their handles, never their values.
  DtMomNetParameter& operator=(RTI::AttributeHandleSet const& value);
  DtMomNetParameter& operator=(RTI::AttributeHandleValuePairSet const& value);
  DtMomNetParameter& operator=(RTI::ParameterHandleValuePairSet const& value);
  DtMomNetParameter& operator=(RTI::FederateHandleSet const& value);
  DtMomNetParameter& operator=(DtMomHandleList const& value);
  // "handle/count" of every entry whose count is not 0, "," between them.
  DtMomNetParameter& operator=(DtMomTallyList const& value);
  // "serial,federate".
  DtMomNetParameter& operator=(RTI::EventRetractionHandle_s const& value);
  // The time's printable text.
  DtMomNetParameter& operator=(RTI::FedTime const& value);
  // Addresses in decimal.
  DtMomNetParameter& operator=(RTI::FederateAmbassador const* value);
  DtMomNetParameter& operator=(RTI::Region const& value);
  DtMomNetParameter& operator=(RTI::Region const* value);
  DtMomNetParameter& operator=(RTI::Region** value);
  DtMomNetParameter& operator=(RTI::ResignAction value);
  DtMomNetParameter& operator=(DtMomAttributeStateOptions value);
  DtMomNetParameter& operator=(DtMomFederateStates value);
  DtMomNetParameter& operator=(DtMomTimeManagerStates value);
  DtMomNetParameter& operator=(QORRti::DtOrderType value);
  DtMomNetParameter& operator=(QORRti::DtTransportType value);
  DtMomNetParameter& operator=(DtMomAlertTypes value);
  DtMomNetParameter& operator=(DtMomInitiatorOptions value);

  char const* bytes() const { return reinterpret_cast<char const*>(netRep()); }
  // The text the value holds: its bytes up to the first NUL, never beyond its length (a received value need
  // not carry its terminator). Empty for no value.
  QORRti::DtString text() const;

  void sizeChanged(int) override {}

  // True when the output was set. Readers never throw for bad text and never read past the value; a word
  // that matches nothing is warned on the warning stream and leaves the output as it was.
  virtual bool getValue(bool& value) const;
  // As atol: leading blanks, a sign, the digits; a text without digits is 0. Only no value fails.
  virtual bool getValue(int& value) const;
  virtual bool getValue(unsigned int& value) const;
  virtual bool getValue(long& value) const;
  virtual bool getValue(unsigned long& value) const;
  virtual bool getValue(double& value) const;
  // Empties the set, then adds every token (blanks and commas separate); true also for no value.
  virtual bool getValue(RTI::AttributeHandleSet& value) const;
  virtual bool getValue(DtMomAttributeStateOptions& value) const;
  virtual bool getValue(DtMomFederateStates& value) const;
  virtual bool getValue(DtMomHandleList& value) const;
  // Tokens taken in pairs, handle then count (blanks, commas and slashes separate); an unpaired last token is
  // dropped.
  virtual bool getValue(DtMomTallyList& value) const;
  virtual bool getValue(DtMomTimeManagerStates& value) const;
  virtual bool getValue(QORRti::DtOrderType& value) const;
  virtual bool getValue(QORRti::DtTransportType& value) const;
  virtual bool getValue(DtMomAlertTypes& value) const;
  virtual bool getValue(DtMomInitiatorOptions& value) const;
  virtual bool getValue(QORRti::DtString& value) const;
  // Through the federate's time library; false when its decode throws.
  virtual bool getValue(RTI::FedTime& value) const;
  virtual bool getValue(RTI::ResignAction& value) const;

 protected:
  void setText(QORRti::DtString const& text);
  void setText(char const* text, int length);
};

// The same value for handle parameters.
class DtMomNetHandleParameter : public DtMomNetParameter {
 public:
  DtMomNetHandleParameter() = default;
  DtMomNetHandleParameter(char const* data, int length, QORRti::DtBufferPlaceHolder* holder)
      : DtMomNetParameter(data, length, holder) {}
  DtMomNetHandleParameter(RTI::ParameterHandleValuePairSet const& set, int index, bool copy)
      : DtMomNetParameter(set, index, copy) {}
  DtMomNetHandleParameter(DtMomNetHandleParameter const& other) = default;
  explicit DtMomNetHandleParameter(unsigned int handle) : DtMomNetParameter() { *this = handle; }
  DtMomNetHandleParameter& operator=(DtMomNetHandleParameter const& other) = default;
  ~DtMomNetHandleParameter() override;

  using DtMomNetParameter::getValue;
  using DtMomNetParameter::operator=;
  DtMomNetHandleParameter& operator=(unsigned int handle);
  bool getValue(unsigned int& handle) const override;
};

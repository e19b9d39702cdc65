#pragma once

#include "lrcGeneration.h"

// HLAreportFederateLost: a federate tells that another federate left the federation without resigning.

#include <RTI/LogicalTime.h>

#include <memory>
#include <string>

#include "mInteraction.h"

class DtMomInterCbMgr;

class DtReportFederateLostInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtReportFederateLostInteraction const&, void*);

  // Keeps the time object, which gives the report its time type; null is refused with QORRti::DtException.
  explicit DtReportFederateLostInteraction(std::unique_ptr<QORApi::LogicalTime> timeStamp);
  // Not copied: a copy would need a time object of its own, which only the federation's time factory makes.
  DtReportFederateLostInteraction(DtReportFederateLostInteraction const& other) = delete;
  // Copies the time value into the own time object.
  DtReportFederateLostInteraction& operator=(DtReportFederateLostInteraction const& other);
  ~DtReportFederateLostInteraction() override;

  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  // The handle mapper must be set; a class or parameter the FOM lacks raises QORApi::NameNotFound.
  DtPhvps* phvps() override;
  // True when the set holds at least parameterCount() values, of whatever names.
  bool setFromPhvps(DtPhvps const& set) override;

  virtual std::wstring const& federateName() const { return myFederateName; }
  virtual void setFederateName(std::wstring const& value) { myFederateName = value; }
  virtual QORApi::LogicalTime const& timeStamp() const { return *myTimeStamp; }
  // The value is assigned into the held time object (QORApi::InvalidLogicalTime for another time type).
  virtual void setTimeStamp(QORApi::LogicalTime const& value) {
    if (&value != myTimeStamp.get()) *myTimeStamp = value;
  }
  virtual std::wstring const& faultDescription() const { return myFaultDescription; }
  virtual void setFaultDescription(std::wstring const& value) { myFaultDescription = value; }
  virtual void encodeFederateName(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void encodeTimeStamp(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void encodeFaultDescription(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeFederateName(DtMomInteraction* target, DtPhvps const& set, int index);
  virtual void decodeTimeStamp(DtMomInteraction* target, DtPhvps const& set, int index);
  virtual void decodeFaultDescription(DtMomInteraction* target, DtPhvps const& set, int index);

 private:
  std::wstring myFederateName;
  std::unique_ptr<QORApi::LogicalTime> myTimeStamp;
  std::wstring myFaultDescription;
  char const* myFederateNameParameter = "HLAfederateName";
  char const* myTimeStampParameter = "HLAtimeStamp";
  char const* myFaultDescriptionParameter = "HLAfaultDescription";
};

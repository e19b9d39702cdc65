#pragma once

#include "lrcGeneration.h"

// HLAreportException: a federate tells that one of its callbacks raised an exception.

#include <string>

#include "mInteraction.h"

class DtMomInterCbMgr;

class DtReportExceptionInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtReportExceptionInteraction const&, void*);

  DtReportExceptionInteraction();
  DtReportExceptionInteraction(DtReportExceptionInteraction const& other);
  DtReportExceptionInteraction& operator=(DtReportExceptionInteraction const& other);
  ~DtReportExceptionInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  // The handle mapper must be set; a class or parameter the FOM lacks raises QORApi::NameNotFound.
  DtPhvps* phvps() override;
  // True when the set holds at least parameterCount() values, of whatever names.
  bool setFromPhvps(DtPhvps const& set) override;

  virtual std::wstring const& serviceName() const { return myServiceName; }
  virtual void setServiceName(std::wstring const& value) { myServiceName = value; }
  virtual std::wstring const& exception() const { return myException; }
  virtual void setException(std::wstring const& value) { myException = value; }
  virtual void encodeServiceName(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void encodeException(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeServiceName(DtMomInteraction* target, DtPhvps const& set, int index);
  virtual void decodeException(DtMomInteraction* target, DtPhvps const& set, int index);

 private:
  std::wstring myServiceName;
  std::wstring myException;
  char const* myServiceNameParameter = "HLAservice";
  char const* myExceptionParameter = "HLAexception";
};

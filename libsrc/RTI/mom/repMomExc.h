#pragma once

#include "lrcGeneration.h"

// HLAreportMOMexception: a federate tells that a MOM interaction it received could not be carried out.

#include <string>

#include "mInteraction.h"

class DtMomInterCbMgr;

class DtReportMomExceptionInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtReportMomExceptionInteraction const&, void*);

  DtReportMomExceptionInteraction();
  DtReportMomExceptionInteraction(DtReportMomExceptionInteraction const& other);
  DtReportMomExceptionInteraction& operator=(DtReportMomExceptionInteraction const& other);
  ~DtReportMomExceptionInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  // The handle mapper must be set; a class or parameter the FOM lacks raises QORApi::NameNotFound.
  DtPhvps* phvps() override;
  // True when the set holds at least parameterCount() values, of whatever names.
  bool setFromPhvps(DtPhvps const& set) override;

  virtual bool parameterError() const { return myParameterError; }
  virtual void setParameterError(bool value) { myParameterError = value; }
  virtual std::wstring const& serviceName() const { return myServiceName; }
  virtual void setServiceName(std::wstring const& value) { myServiceName = value; }
  virtual std::wstring const& exception() const { return myException; }
  virtual void setException(std::wstring const& value) { myException = value; }
  virtual void encodeServiceName(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void encodeException(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void encodeParameterError(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeServiceName(DtMomInteraction* target, DtPhvps const& set, int index);
  virtual void decodeException(DtMomInteraction* target, DtPhvps const& set, int index);
  virtual void decodeParameterError(DtMomInteraction* target, DtPhvps const& set, int index);

 private:
  std::wstring myServiceName;
  std::wstring myException;
  bool myParameterError = false;
  char const* myServiceNameParameter = "HLAservice";
  char const* myExceptionParameter = "HLAexception";
  char const* myParameterErrorParameter = "HLAparameterError";
};

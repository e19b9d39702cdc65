#pragma once

#include "lrcGeneration.h"

// HLAreportMOMexception: a federate tells that a MOM interaction it received could not be carried out.

#include "repException.h"

class DtMomInterCbMgr;

class DtReportMomExceptionInteraction : public DtMomExceptionReport {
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
  virtual void encodeParameterError(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeParameterError(DtMomInteraction* target, DtPhvps const& set, int index);

 private:
  bool myParameterError = false;
  char const* myParameterErrorParameter = "HLAparameterError";
};
